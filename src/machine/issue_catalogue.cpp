/*
 * Holds an optional catalogue path for the whole process and hands it, with the current issue
 * source, to the lookup.
 */
#include "machine/issue_catalogue.h"

#include <cstdio>

#include "formats/catalogue_find.h"
#include "machine/files_state.h"
#include "machine/halt.h"

namespace machine {

namespace {

std::optional<std::filesystem::path>& GivenFile() {
  static std::optional<std::filesystem::path> file;
  return file;
}

}  // namespace

void SetCatalogueFile(const std::optional<std::filesystem::path>& file) {
  GivenFile() = file;
}

const std::optional<std::filesystem::path>& CatalogueFile() {
  return GivenFile();
}

formats::Catalogue ReadIssueCatalogue() {
  formats::CatalogueFound found = formats::FindCatalogue(files::Source(), GivenFile());
  if (!found.catalogue) {
    std::fflush(stdout);
    std::fprintf(stderr, "zorbant: %s\n", found.error.c_str());
    Halt(2);
  }
  // Halt does not return, so a catalogue is present here; moving it out of the local result avoids
  // a copy.
  return std::move(*found.catalogue);
}

}  // namespace machine

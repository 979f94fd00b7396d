// Where an issue's catalogue comes from, the same for the program and the toolkit: the file
// given on the command line; else catalog.txt in the issue directory (in any case); else the
// magazine's own program file there (any *.exe, in any case), searched for its tables.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/catalogue.h"
#include "formats/issue_files.h"

namespace formats {

struct CatalogueFound {
  std::optional<Catalogue> catalogue;
  std::filesystem::path origin;    // the file it was read from
  std::vector<std::string> notes;  // how it was found, for a --verbose run
  std::string error;               // when there is none: the one line that says why and what to do
};

// given: the catalogue named on the command line, a text file or a program file. A catalogue
// file with a fault ends the search with its error; no other place is tried after it.
CatalogueFound FindCatalogue(const IssueFiles& issue,
                             const std::optional<std::filesystem::path>& given);
// The same for an issue in a folder on the host.
CatalogueFound FindCatalogue(const std::filesystem::path& issue_dir,
                             const std::optional<std::filesystem::path>& given);

// One file: the text form, or a DOS program file (one that begins with "MZ") to search.
CatalogueFound ReadCatalogueFile(const std::filesystem::path& file);

}  // namespace formats

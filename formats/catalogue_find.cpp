/*
 * Finds and reads an issue's catalogue, trying the given file, then catalog.txt, then the .exe
 * files in the issue's root. FromBytes tells a program from a text by its first two bytes and
 * hands it to ScanProgramFile or ParseCatalogueText. The outcome travels in a CatalogueFound:
 * either the catalogue is set, with notes on its source, or error says why not. Callers test the
 * catalogue, not the origin, which is set on failures too.
 */
#include "formats/catalogue_find.h"

#include <algorithm>
#include <system_error>

#include "formats/catalogue_text.h"
#include "formats/dos_path.h"
#include "formats/program_scan.h"

namespace formats {

namespace {

// The error code overload makes a missing file or a directory a plain false rather than an
// exception. bytes is changed only on success.
bool ReadBytes(const std::filesystem::path& file, std::vector<uint8_t>& bytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;
  std::optional<std::vector<uint8_t>> read = ReadHostFile(file);
  if (!read) return false;
  bytes = std::move(*read);
  return true;
}

// Both byte orders of the signature count, as DOS loads either. The size test comes first so that
// an empty or one-byte file is not indexed.
bool IsProgram(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 2 &&
         ((bytes[0] == 'M' && bytes[1] == 'Z') || (bytes[0] == 'Z' && bytes[1] == 'M'));
}

bool EndsWithExe(const std::string& name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  std::transform(end.begin(), end.end(), end.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return end == ".exe";
}

std::vector<std::string> ProgramFiles(const std::vector<std::string>& root_files) {
  std::vector<std::string> found;
  for (const std::string& name : root_files) {
    if (EndsWithExe(name)) found.push_back(name);
  }
  return found;
}

// The failure text is joined to the path to form one sentence. The scan's own notes are passed on
// only with a catalogue.
CatalogueFound FromProgram(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  CatalogueFound found;
  found.origin = file;
  ProgramScan scan = ScanProgramFile(bytes);
  if (!scan.catalogue) {
    found.error = file.string() + " " + scan.failure;
    return found;
  }
  found.catalogue = std::move(scan.catalogue);
  found.notes.push_back("the catalogue comes from the program file " + file.string());
  for (std::string& note : scan.notes) found.notes.push_back(std::move(note));
  return found;
}

CatalogueFound FromBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  CatalogueFound found;
  found.origin = file;
  if (IsProgram(bytes)) return FromProgram(file, bytes);
  // Parsed into a local, so that a fault leaves found.catalogue unset and only the error filled.
  Catalogue catalogue;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!ParseCatalogueText(text, file.string(), catalogue, found.error)) return found;
  found.catalogue = std::move(catalogue);
  found.notes.push_back("the catalogue comes from " + file.string());
  return found;
}

}  // namespace

CatalogueFound ReadCatalogueFile(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes;
  if (!ReadBytes(file, bytes)) {
    CatalogueFound found;
    found.origin = file;
    found.error = "cannot read the catalogue " + file.string() + "; check the name";
    return found;
  }
  return FromBytes(file, bytes);
}

CatalogueFound FindCatalogue(const IssueFiles& issue,
                             const std::optional<std::filesystem::path>& given) {
  if (given) return ReadCatalogueFile(*given);
  const std::vector<std::string> root_files = issue.RootFiles();
  if (const auto text_name = dos_path::PickEntry(root_files, "catalog.txt")) {
    const std::string& name = root_files[*text_name];
    // Once catalog.txt could be read its result is final, even with a fault in it; the program
    // files are then not tried.
    if (auto text = issue.ReadWhole(name)) return FromBytes(issue.Place() / name, *text);
  }
  const std::vector<std::string> programs = ProgramFiles(root_files);
  CatalogueFound first_failure;
  for (const std::string& name : programs) {
    const std::filesystem::path program = issue.Place() / name;
    CatalogueFound found;
    if (auto bytes = issue.ReadWhole(name)) {
      found = FromProgram(program, *bytes);
    } else {
      found.error = "cannot read " + program.string();
    }
    if (found.catalogue) {
      // An earlier program that held no catalogue becomes a note, since the search has succeeded
      // after all.
      if (!first_failure.error.empty()) found.notes.push_back(first_failure.error);
      return found;
    }
    // Only the first failure is kept, as it names the first program tried.
    if (first_failure.error.empty()) first_failure = std::move(found);
  }
  if (!first_failure.error.empty()) {
    // With three programs and no catalogue, the line ends in "the other 2 program files".
    if (programs.size() > 1) {
      first_failure.error += " (nor do the other " + std::to_string(programs.size() - 1) +
                             " program files there hold one)";
    }
    return first_failure;
  }
  // Reached only when no program file was there to try; otherwise the first failure has been
  // returned.
  CatalogueFound none;
  none.error = "no catalogue for the issue in " + issue.Place().string() +
               ": give one with --catalogue FILE, put catalog.txt into the issue directory, or "
               "keep the magazine's program file (*.EXE) there";
  return none;
}

CatalogueFound FindCatalogue(const std::filesystem::path& issue_dir,
                             const std::optional<std::filesystem::path>& given) {
  return FindCatalogue(*HostIssueFiles(issue_dir), given);
}

}  // namespace formats

#include "formats/catalogue_find.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "formats/catalogue_text.h"
#include "formats/dos_path.h"
#include "formats/program_scan.h"

namespace formats {

namespace {

bool ReadBytes(const std::filesystem::path& file, std::vector<uint8_t>& bytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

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

std::vector<std::filesystem::path> ProgramFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code type_error;
    if (EndsWithExe(it->path().filename().string()) && it->is_regular_file(type_error)) {
      found.push_back(it->path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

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

}  // namespace

CatalogueFound ReadCatalogueFile(const std::filesystem::path& file) {
  CatalogueFound found;
  found.origin = file;
  std::vector<uint8_t> bytes;
  if (!ReadBytes(file, bytes)) {
    found.error = "cannot read the catalogue " + file.string() + "; check the name";
    return found;
  }
  if (IsProgram(bytes)) return FromProgram(file, bytes);
  Catalogue catalogue;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!ParseCatalogueText(text, file.string(), catalogue, found.error)) return found;
  found.catalogue = std::move(catalogue);
  found.notes.push_back("the catalogue comes from " + file.string());
  return found;
}

CatalogueFound FindCatalogue(const std::filesystem::path& issue_dir,
                             const std::optional<std::filesystem::path>& given) {
  if (given) return ReadCatalogueFile(*given);
  if (auto text = dos_path::Resolve(issue_dir, "catalog.txt")) return ReadCatalogueFile(*text);
  const std::vector<std::filesystem::path> programs = ProgramFiles(issue_dir);
  CatalogueFound first_failure;
  for (const std::filesystem::path& program : programs) {
    std::vector<uint8_t> bytes;
    CatalogueFound found;
    if (!ReadBytes(program, bytes)) {
      found.error = "cannot read " + program.string();
    } else {
      found = FromProgram(program, bytes);
    }
    if (found.catalogue) {
      if (!first_failure.error.empty()) found.notes.push_back(first_failure.error);
      return found;
    }
    if (first_failure.error.empty()) first_failure = std::move(found);
  }
  if (!first_failure.error.empty()) {
    if (programs.size() > 1) {
      first_failure.error += " (nor do the other " + std::to_string(programs.size() - 1) +
                             " program files there hold one)";
    }
    return first_failure;
  }
  CatalogueFound none;
  none.error = "no catalogue for the issue in " + issue_dir.string() +
               ": give one with --catalogue FILE, put catalog.txt into the issue directory, or "
               "keep the magazine's program file (*.EXE) there";
  return none;
}

}  // namespace formats

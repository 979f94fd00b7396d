#include "kit/issue_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

namespace kit {

namespace fs = std::filesystem;

namespace {

bool SameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<fs::path> FindPart(const fs::path& directory, const std::string& part) {
  std::error_code ec;
  if (fs::exists(directory / part, ec)) return directory / part;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    if (SameNoCase(it->path().filename().string(), part)) return it->path();
  }
  return std::nullopt;
}

std::optional<fs::path> FindPath(const std::string& directory, const std::string& relative) {
  fs::path current(directory);
  std::stringstream parts(relative);
  std::string part;
  while (std::getline(parts, part, '/')) {
    if (part.empty()) continue;
    auto found = FindPart(current, part);
    if (!found) return std::nullopt;
    current = *found;
  }
  return current;
}

}  // namespace

std::optional<std::string> FindIssueFile(const std::string& directory,
                                         const std::string& relative) {
  auto found = FindPath(directory, relative);
  std::error_code ec;
  if (!found || !fs::is_regular_file(*found, ec)) return std::nullopt;
  return found->string();
}

std::vector<std::string> ListIssueDirectory(const std::string& directory,
                                            const std::string& relative_directory) {
  std::vector<std::string> names;
  auto found = FindPath(directory, relative_directory);
  std::error_code ec;
  if (!found || !fs::is_directory(*found, ec)) return names;
  for (fs::directory_iterator it(*found, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kit

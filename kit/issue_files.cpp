#include "kit/issue_files.h"

#include <algorithm>
#include <filesystem>

namespace kit {

namespace fs = std::filesystem;

namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

std::optional<fs::path> FindPart(const fs::path& directory, const std::string& part) {
  std::error_code ec;
  if (fs::exists(directory / part, ec)) return directory / part;
  std::optional<fs::path> best;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (SameNoCase(name, part) && (!best || name < best->filename().string())) best = it->path();
  }
  return best;
}

std::optional<fs::path> FindPath(const std::string& directory, const std::string& relative) {
  fs::path current(directory);
  size_t start = 0;
  while (start <= relative.size()) {
    size_t slash = relative.find('/', start);
    if (slash == std::string::npos) slash = relative.size();
    const std::string part = relative.substr(start, slash - start);
    start = slash + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") return std::nullopt;
    auto found = FindPart(current, part);
    if (!found) return std::nullopt;
    current = *found;
  }
  return current;
}

// Whether the path, with every link on its way followed, stays below the issue directory.
bool Inside(const fs::path& directory, const fs::path& path) {
  std::error_code ec;
  const fs::path root = fs::canonical(directory, ec);
  if (ec) return false;
  const fs::path real = fs::canonical(path, ec);
  if (ec) return false;
  const fs::path rest = real.lexically_relative(root);
  return !rest.empty() && *rest.begin() != "..";
}

}  // namespace

IssueFile LocateIssueFile(const std::string& directory, const std::string& relative) {
  IssueFile file;
  auto found = FindPath(directory, relative);
  std::error_code ec;
  if (!found || !fs::exists(*found, ec)) return file;
  if (!Inside(directory, *found)) {
    file.found = IssueFile::Found::kOutside;
    return file;
  }
  if (fs::is_regular_file(*found, ec)) {
    file.found = IssueFile::Found::kFile;
    file.path = found->string();
  }
  return file;
}

std::optional<std::string> FindIssueFile(const std::string& directory,
                                         const std::string& relative) {
  IssueFile file = LocateIssueFile(directory, relative);
  if (file.found != IssueFile::Found::kFile) return std::nullopt;
  return file.path;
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

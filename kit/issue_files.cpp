#include "kit/issue_files.h"

#include <algorithm>
#include <filesystem>

#include "formats/dos_path.h"

namespace kit {

namespace fs = std::filesystem;
using Where = formats::dos_path::Found::Where;

IssueFile LocateIssueFile(const std::string& directory, const std::string& relative) {
  IssueFile file;
  const formats::dos_path::Found found = formats::dos_path::Find(directory, relative);
  std::error_code ec;
  if (found.where == Where::kOutside) {
    file.found = IssueFile::Found::kOutside;
  } else if (found.where == Where::kInside && fs::is_regular_file(found.path, ec)) {
    file.found = IssueFile::Found::kFile;
    file.path = found.path.string();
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
  const formats::dos_path::Found found = formats::dos_path::Find(directory, relative_directory);
  std::error_code ec;
  if (found.where != Where::kInside || !fs::is_directory(found.path, ec)) return names;
  for (fs::directory_iterator it(found.path, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kit

#include "backends/common/issue_identity.h"

#include "backends/common/sha256.h"

#include <algorithm>
#include <vector>

#include "formats/issue_files.h"

namespace backends {

namespace {

// The regular files below dir, as paths from the issue's folder ('/' between folders); links to
// folders are not followed (recursive_directory_iterator's way, with less code in the browser).
void FilesBelow(const std::filesystem::path& dir, const std::string& prefix,
                std::vector<std::string>& paths) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code type_error;
    const std::string name = prefix + it->path().filename().string();
    if (std::filesystem::is_directory(it->symlink_status(type_error))) {
      FilesBelow(it->path(), name + "/", paths);
    } else if (it->is_regular_file(type_error)) {
      paths.push_back(name);
    }
  }
}

}  // namespace

std::string IssueIdentity(const std::filesystem::path& dir) {
  std::vector<std::string> paths;
  std::error_code error;
  if (std::filesystem::is_regular_file(dir, error)) paths.push_back("");  // an archive or image
  FilesBelow(dir, "", paths);
  std::sort(paths.begin(), paths.end());
  Sha256 sha;
  for (const std::string& path : paths) {
    // An unreadable file counts as empty. (No iostreams: in the browser build their locale
    // machinery would be a third of the program.)
    const std::vector<uint8_t> contents =
        formats::ReadHostFile(path.empty() ? dir : dir / path).value_or(std::vector<uint8_t>{});
    uint8_t size[8];
    for (int i = 0; i < 8; ++i)
      size[i] = static_cast<uint8_t>(uint64_t{contents.size()} >> (56 - 8 * i));
    sha.Update({reinterpret_cast<const uint8_t*>(path.c_str()), path.size() + 1});
    sha.Update(size);
    sha.Update(contents);
  }
  return Hex(sha.Digest());
}

}  // namespace backends

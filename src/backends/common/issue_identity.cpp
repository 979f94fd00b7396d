#include "backends/common/issue_identity.h"

#include "backends/common/sha256.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace backends {

std::string IssueIdentity(const std::filesystem::path& dir) {
  std::vector<std::string> paths;
  std::error_code error;
  if (std::filesystem::is_regular_file(dir, error)) paths.push_back("");  // an archive or image
  for (auto it = std::filesystem::recursive_directory_iterator(dir, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error)) {
      paths.push_back(std::filesystem::relative(it->path(), dir, error).generic_string());
    }
  }
  std::sort(paths.begin(), paths.end());
  Sha256 sha;
  std::vector<char> contents;
  for (const std::string& path : paths) {
    std::ifstream in(path.empty() ? dir : dir / path, std::ios::binary);
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    uint8_t size[8];
    for (int i = 0; i < 8; ++i)
      size[i] = static_cast<uint8_t>(uint64_t{contents.size()} >> (56 - 8 * i));
    sha.Update({reinterpret_cast<const uint8_t*>(path.c_str()), path.size() + 1});
    sha.Update(size);
    sha.Update({reinterpret_cast<const uint8_t*>(contents.data()), contents.size()});
  }
  return Hex(sha.Digest());
}

}  // namespace backends

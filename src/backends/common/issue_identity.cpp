#include "backends/common/issue_identity.h"

#include <nettle/sha2.h>

#include <algorithm>
#include <cstdio>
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
  sha256_ctx context;
  sha256_init(&context);
  std::vector<char> contents;
  for (const std::string& path : paths) {
    std::ifstream in(path.empty() ? dir : dir / path, std::ios::binary);
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    uint8_t size[8];
    for (int i = 0; i < 8; ++i)
      size[i] = static_cast<uint8_t>(uint64_t{contents.size()} >> (56 - 8 * i));
    sha256_update(&context, path.size() + 1, reinterpret_cast<const uint8_t*>(path.c_str()));
    sha256_update(&context, sizeof size, size);
    sha256_update(&context, contents.size(), reinterpret_cast<const uint8_t*>(contents.data()));
  }
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  std::string hex;
  for (uint8_t byte : digest) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

}  // namespace backends

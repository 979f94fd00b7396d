// Which issue a recording was made on: the SHA-256 of the issue's files, so that a replay on
// other files can be told apart before it shows something else than what was recorded.
#pragma once
#include <filesystem>
#include <string>

namespace backends {

// 64 hexadecimal digits over every regular file below dir, in the order of their paths
// relative to dir (as bytes, '/' between folders): each path, a 0 byte, the size as 8 bytes
// (high byte first) and the contents. Files that cannot be read count as empty. An issue kept
// in one file (an archive, a disk image) is that file, under the empty path.
std::string IssueIdentity(const std::filesystem::path& dir);

}  // namespace backends

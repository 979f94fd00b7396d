// Screenshots and state dumps written whole or not at all: a crash, a full disk or a reader
// watching the folder never meets half a PNG under the file's own name.
#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

namespace backends {

// Writes bytes under a temporary name beside path and renames it into place (over a file of
// that name). On failure nothing of this write is left, and false is returned.
bool WriteWholeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace backends

/*
 * Writes to a ".part" file first and renames it only once complete, removing it on failure.
 */
#include "backends/common/whole_file.h"

#include <fstream>
#include <system_error>

namespace backends {

bool WriteWholeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::filesystem::path partial = path;
  partial += ".part";
  bool written;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last buffered bytes, so the stream is tested only afterwards to catch a
    // failed flush.
    out.close();
    written = static_cast<bool>(out);
  }
  std::error_code failed;
  if (written) std::filesystem::rename(partial, path, failed);
  if (!written || failed) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return false;
  }
  return true;
}

}  // namespace backends

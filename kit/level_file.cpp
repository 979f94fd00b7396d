#include "kit/formats.h"

namespace kit {

namespace {
constexpr size_t kEntries = 121;
constexpr size_t kRecordBytes = 4 * kEntries;  // 484
}  // namespace

// Entry k of a record holds two cells that mirror each other across the diagonal: with
// o = k / 11 and i = k % 11, byte 0 is the tile of column o, row i, and byte 2 the hit count
// of row o, column i.
bool DecodeLevels(std::span<const uint8_t> bytes, LevelFile& file, std::string& error) {
  if (bytes.empty()) {
    error = "the file is empty; a level file begins with one unread byte and then the levels";
    return false;
  }
  file = LevelFile{};
  file.first = bytes[0];
  size_t offset = 1;
  while (bytes.size() - offset >= kRecordBytes) {
    LevelRecord level;
    for (size_t k = 0; k < kEntries; ++k) {
      const uint8_t* entry = bytes.data() + offset + 4 * k;
      const size_t o = k / 11, i = k % 11;
      level.tiles[i][o] = entry[0];
      level.unused1[k] = entry[1];
      level.hits[o][i] = entry[2];
      level.unused3[k] = entry[3];
    }
    file.levels.push_back(level);
    offset += kRecordBytes;
  }
  file.trailing.assign(bytes.begin() + offset, bytes.end());
  return true;
}

Bytes EncodeLevels(const LevelFile& file) {
  Bytes out;
  out.reserve(1 + file.levels.size() * kRecordBytes + file.trailing.size());
  out.push_back(file.first);
  for (const LevelRecord& level : file.levels) {
    for (size_t k = 0; k < kEntries; ++k) {
      const size_t o = k / 11, i = k % 11;
      out.push_back(level.tiles[i][o]);
      out.push_back(level.unused1[k]);
      out.push_back(level.hits[o][i]);
      out.push_back(level.unused3[k]);
    }
  }
  out.insert(out.end(), file.trailing.begin(), file.trailing.end());
  return out;
}

}  // namespace kit

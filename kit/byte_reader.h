// Bounds-checked reading of a byte buffer: every decoder goes through it, so that no input can
// make a decoder read past the end of what it was given.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kit {

inline bool HasBytes(std::span<const uint8_t> bytes, size_t offset, size_t count) {
  return offset <= bytes.size() && count <= bytes.size() - offset;
}

inline uint16_t ReadBigEndian16(std::span<const uint8_t> bytes, size_t offset) {
  return static_cast<uint16_t>(bytes[offset] << 8 | bytes[offset + 1]);
}

// "the file is 1200 bytes long, a picture needs 65000" style messages share one wording.
inline std::string ShortFileMessage(size_t have, size_t need, const char* what) {
  return "the file is " + std::to_string(have) + " bytes long, " + what + " needs " +
         std::to_string(need) + " (it ends at offset " + std::to_string(have) + ")";
}

}  // namespace kit

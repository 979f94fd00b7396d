/*
 * Converts a 640x480 picture of 16 colours between its planar file form and one index per pixel.
 * The palette starts the file, four bit planes follow from offset 48, and bytes after the planes
 * are kept on decoding and written back on encoding.
 */
#include <algorithm>

#include "kit/byte_reader.h"
#include "kit/formats.h"

namespace kit {

namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr size_t kPlaneBytes = kWidth / 8 * kHeight;  // 38400
constexpr size_t kPlaneOffset = 48;
constexpr size_t kFileBytes = kPlaneOffset + 4 * kPlaneBytes;  // 153648
}  // namespace

bool DecodePlanar(std::span<const uint8_t> bytes, PlanarPicture& picture, std::string& error) {
  if (bytes.size() < kFileBytes) {
    error = ShortFileMessage(bytes.size(), kFileBytes, "a planar picture");
    return false;
  }
  std::copy_n(bytes.begin(), picture.palette.size(), picture.palette.begin());
  picture.pixels.assign(size_t{kWidth} * kHeight, 0);
  for (int plane = 0; plane < 4; ++plane) {
    const uint8_t* source = bytes.data() + kPlaneOffset + plane * kPlaneBytes;
    for (size_t byte = 0; byte < kPlaneBytes; ++byte) {
      for (int bit = 0; bit < 8; ++bit) {
        // Plane p gives bit p of the index, and a byte's top bit is its leftmost pixel: 0x40 in
        // byte 1 of plane 2 adds 4 to pixel 9.
        if (source[byte] & (0x80 >> bit)) picture.pixels[byte * 8 + bit] |= 1 << plane;
      }
    }
  }
  picture.trailing.assign(bytes.begin() + kFileBytes, bytes.end());
  return true;
}

Bytes EncodePlanar(const PlanarPicture& picture) {
  Bytes out(kFileBytes, 0);
  std::copy(picture.palette.begin(), picture.palette.end(), out.begin());
  // Missing pixels stay 0 and surplus ones are dropped, so the planes keep their full size.
  const size_t pixels = std::min(picture.pixels.size(), size_t{kWidth} * kHeight);
  for (size_t index = 0; index < pixels; ++index) {
    for (int plane = 0; plane < 4; ++plane) {
      if (picture.pixels[index] & (1 << plane)) {
        out[kPlaneOffset + plane * kPlaneBytes + index / 8] |= 0x80 >> (index % 8);
      }
    }
  }
  out.insert(out.end(), picture.trailing.begin(), picture.trailing.end());
  return out;
}

}  // namespace kit

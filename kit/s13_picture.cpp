/*
 * Splits an S13 file into a 768-byte palette, the bytes between it and the pixels, 64000 pixel
 * bytes from offset 1000, and whatever trails them, and joins these parts again. The in-between
 * and trailing bytes pass through unchanged.
 */
#include <algorithm>

#include "kit/byte_reader.h"
#include "kit/formats.h"

namespace kit {

namespace {
constexpr size_t kPaletteBytes = 768;
constexpr size_t kPixelOffset = 1000;
constexpr size_t kPixelBytes = 64000;
constexpr size_t kFileBytes = kPixelOffset + kPixelBytes;
}  // namespace

bool DecodeS13(std::span<const uint8_t> bytes, S13Picture& picture, std::string& error) {
  if (bytes.size() < kFileBytes) {
    error = ShortFileMessage(bytes.size(), kFileBytes, "an S13 picture");
    return false;
  }
  std::copy_n(bytes.begin(), kPaletteBytes, picture.palette.begin());
  std::copy_n(bytes.begin() + kPaletteBytes, picture.unread.size(), picture.unread.begin());
  picture.pixels.assign(bytes.begin() + kPixelOffset, bytes.begin() + kFileBytes);
  picture.trailing.assign(bytes.begin() + kFileBytes, bytes.end());
  return true;
}

Bytes EncodeS13(const S13Picture& picture) {
  Bytes out(picture.palette.begin(), picture.palette.end());
  // Nothing pads the file up to the pixels: palette and unread must together fill 768 + 232 = 1000
  // bytes, or the pixels miss their offset.
  out.insert(out.end(), picture.unread.begin(), picture.unread.end());
  // A picture made in memory may hold fewer pixels than a screen; the file always holds 64000.
  Bytes pixels(kPixelBytes, 0);
  std::copy_n(picture.pixels.begin(), std::min(picture.pixels.size(), kPixelBytes), pixels.begin());
  out.insert(out.end(), pixels.begin(), pixels.end());
  out.insert(out.end(), picture.trailing.begin(), picture.trailing.end());
  return out;
}

}  // namespace kit

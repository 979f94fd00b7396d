/*
 * Turns the bytes of a BCL file into a BclPicture and back. Decoding checks the header length,
 * then the size, then that the pixels are all there, and only after that touches the picture.
 * Encoding writes the same fields in the same order and computes the size bytes from width and
 * height. Bytes after the pixels are kept as trailing, so a decoded file is written back whole.
 */
#include <algorithm>

#include "kit/byte_reader.h"
#include "kit/formats.h"

namespace kit {

namespace {
constexpr size_t kSizeOffset = 4;
constexpr size_t kReservedOffset = 8;
constexpr size_t kPaletteOffset = 10;
constexpr size_t kPixelOffset = kPaletteOffset + 768;  // 778
}  // namespace

bool DecodeBcl(std::span<const uint8_t> bytes, BclPicture& picture, std::string& error) {
  if (bytes.size() < kPixelOffset) {
    error = ShortFileMessage(bytes.size(), kPixelOffset, "the header of a BCL picture");
    return false;
  }
  // The file stores each side less one, high byte first: 01 3F is 319, a width of 320. The range
  // is thus 1 to 65536, and the next test turns away 65536, which the picture's 16-bit fields
  // cannot hold.
  const uint32_t width = ReadBigEndian16(bytes, kSizeOffset) + 1u;
  const uint32_t height = ReadBigEndian16(bytes, kSizeOffset + 2) + 1u;
  if (width > 0xFFFF || height > 0xFFFF) {
    error = "the size at offset 4 says " + std::to_string(width) + "x" + std::to_string(height) +
            " pixels, more than any picture can have";
    return false;
  }
  // At most 65535 x 65535, or 4294836225, which still fits 32 bits.
  const size_t pixel_bytes = size_t{width} * height;
  if (!HasBytes(bytes, kPixelOffset, pixel_bytes)) {
    error = "the size at offset 4 says " + std::to_string(width) + "x" + std::to_string(height) +
            " pixels, which need " + std::to_string(kPixelOffset + pixel_bytes) +
            " bytes, but the file ends at offset " + std::to_string(bytes.size());
    return false;
  }
  std::copy_n(bytes.begin(), picture.head.size(), picture.head.begin());
  std::copy_n(bytes.begin() + kReservedOffset, picture.reserved.size(), picture.reserved.begin());
  std::copy_n(bytes.begin() + kPaletteOffset, picture.palette.size(), picture.palette.begin());
  picture.width = static_cast<uint16_t>(width);
  picture.height = static_cast<uint16_t>(height);
  picture.pixels.assign(bytes.begin() + kPixelOffset, bytes.begin() + kPixelOffset + pixel_bytes);
  picture.trailing.assign(bytes.begin() + kPixelOffset + pixel_bytes, bytes.end());
  return true;
}

// Width and height must be at least 1, since one less is what gets stored.
Bytes EncodeBcl(const BclPicture& picture) {
  Bytes out(picture.head.begin(), picture.head.end());
  const uint16_t w = static_cast<uint16_t>(picture.width - 1);
  const uint16_t h = static_cast<uint16_t>(picture.height - 1);
  out.push_back(static_cast<uint8_t>(w >> 8));
  out.push_back(static_cast<uint8_t>(w & 0xFF));
  out.push_back(static_cast<uint8_t>(h >> 8));
  out.push_back(static_cast<uint8_t>(h & 0xFF));
  out.insert(out.end(), picture.reserved.begin(), picture.reserved.end());
  out.insert(out.end(), picture.palette.begin(), picture.palette.end());
  // The pixel block is exactly width x height, whatever the vector holds.
  Bytes pixels(size_t{picture.width} * picture.height, 0);
  std::copy_n(picture.pixels.begin(), std::min(picture.pixels.size(), pixels.size()),
              pixels.begin());
  out.insert(out.end(), pixels.begin(), pixels.end());
  out.insert(out.end(), picture.trailing.begin(), picture.trailing.end());
  return out;
}

}  // namespace kit

/*
 * Builds a PNG in memory from its signature and four chunks: header, palette, image data and end.
 * PutChunk frames each one with its length and CRC, while StoredZlib wraps the pixel rows for the
 * image data. PNG and the zlib checksum want big-endian numbers, but the stored blocks inside
 * carry little-endian lengths.
 */
#include "backends/web/stored_png.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace web {

namespace {

uint32_t Crc32(const uint8_t* data, size_t length, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> entries{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[n] = c;
    }
    return entries;
  }();
  // Inverted on the way in and out, so a previous result passed as crc continues the same
  // checksum.
  crc = ~crc;
  for (size_t i = 0; i < length; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t type_at = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and the data but not the length, so it starts at type_at.
  PutBigEndian(out, Crc32(out.data() + type_at, out.size() - type_at));
}

// The rows, each behind a filter byte of 0 (none), as a zlib stream of stored blocks.
std::vector<uint8_t> StoredZlib(const machine::DisplayImage& image) {
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(image.width + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    const uint8_t* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
    raw.insert(raw.end(), row, row + image.width);
  }
  std::vector<uint8_t> z = {0x78, 0x01};  // deflate, 32 KB window, no dictionary
  // A stored block's length has 16 bits. A 640x480 screen gives 641 * 480 = 307680 bytes with its
  // filter bytes: four full blocks and one of 45540.
  constexpr size_t kBlock = 65535;
  size_t at = 0;
  // Runs at least once, so even an image without rows gets a final block, which the stream needs.
  do {
    const size_t length = std::min(kBlock, raw.size() - at);
    const bool last = at + length == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(length));
    z.push_back(static_cast<uint8_t>(length >> 8));
    // The format repeats the length with its bits inverted, as a check for the reader.
    z.push_back(static_cast<uint8_t>(~length));
    z.push_back(static_cast<uint8_t>(~length >> 8));
    z.insert(z.end(), raw.begin() + static_cast<ptrdiff_t>(at),
             raw.begin() + static_cast<ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  uint32_t a = 1, b = 0;  // Adler-32 of the uncompressed bytes
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  // Both sums stay below 65521, so each fits its 16-bit half.
  PutBigEndian(z, b << 16 | a);
  return z;
}

}  // namespace

std::vector<uint8_t> EncodeStoredPng(const machine::DisplayImage& image) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(image.width));
  PutBigEndian(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(),
                {8, 3, 0, 0, 0});  // 8 bits, indexed, deflate, no filter, no interlace
  PutChunk(out, "IHDR", header);
  std::vector<uint8_t> palette(768);
  for (size_t i = 0; i < 768; ++i) {
    // Adding 31, about half the divisor, rounds to the nearest: 32 gives 8191 / 63 = 130, and 63
    // gives 255. The mask keeps the result within a byte.
    palette[i] = static_cast<uint8_t>(((image.dac[i] & 63) * 255 + 31) / 63);
  }
  PutChunk(out, "PLTE", palette);
  PutChunk(out, "IDAT", StoredZlib(image));
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace web

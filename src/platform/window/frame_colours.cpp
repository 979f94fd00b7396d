/*
 * Turns palette-indexed pixels into 32-bit host pixels in two steps: the DAC becomes a table of
 * 256 opaque colours, which then translates each pixel by lookup.
 */
#include "platform/window/frame_colours.h"

#include <cstring>

namespace platform::window {

std::array<uint32_t, 256> HostColours(const std::array<uint8_t, 768>& dac) {
  std::array<uint32_t, 256> colours{};
  // Scales 0 to 63 onto 0 to 255, rounded to nearest: 32 gives (8160 + 31) / 63 = 130. The mask
  // drops the upper two bits.
  auto level = [](uint8_t six_bits) {
    return static_cast<uint32_t>(((six_bits & 63) * 255 + 31) / 63);
  };
  for (int entry = 0; entry < 256; ++entry) {
    colours[entry] = 0xFF000000u | level(dac[entry * 3]) << 16 | level(dac[entry * 3 + 1]) << 8 |
                     level(dac[entry * 3 + 2]);
  }
  return colours;
}

void ConvertToHost(const DisplayImage& image, const std::array<uint32_t, 256>& colours,
                   uint8_t* destination, int pitch) {
  const uint8_t* source = image.pixels.data();
  for (int y = 0; y < image.height; ++y) {
    // The pitch counts bytes and may exceed the width, so the row is found before the cast.
    auto* row = reinterpret_cast<uint32_t*>(destination + static_cast<size_t>(y) * pitch);
    for (int x = 0; x < image.width; ++x) row[x] = colours[source[x]];
    source += image.width;
  }
}

}  // namespace platform::window

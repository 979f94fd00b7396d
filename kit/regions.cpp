/*
 * Copies rectangles out of and into a picture stored row by row, 320 bytes to a row. Both
 * directions put each pixel through the same bounds test, so a region may hang over an edge and
 * the buffer may be shorter than a full screen.
 */
#include "kit/regions.h"

namespace kit {

namespace {
// The coordinates are tested before the index: x = 320 in row 0 would otherwise land on the first
// pixel of row 1.
bool Inside(std::span<const uint8_t> picture, int x, int y) {
  return x >= 0 && y >= 0 && x < kScreenWidth && y < kScreenHeight &&
         static_cast<size_t>(y * kScreenWidth + x) < picture.size();
}
}  // namespace

std::vector<uint8_t> CutRegion(std::span<const uint8_t> picture, const Region& region) {
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(region.width) * region.height);
  for (int row = 0; row < region.height; ++row) {
    for (int column = 0; column < region.width; ++column) {
      const int x = region.x + column, y = region.y + row;
      pixels.push_back(Inside(picture, x, y) ? picture[y * kScreenWidth + x] : 0);
    }
  }
  return pixels;
}

void PasteRegion(std::span<uint8_t> picture, const Region& region,
                 std::span<const uint8_t> pixels) {
  for (int row = 0; row < region.height; ++row) {
    for (int column = 0; column < region.width; ++column) {
      const size_t source = static_cast<size_t>(row) * region.width + column;
      const int x = region.x + column, y = region.y + row;
      if (source < pixels.size() && Inside(picture, x, y)) {
        picture[y * kScreenWidth + x] = pixels[source];
      }
    }
  }
}

}  // namespace kit

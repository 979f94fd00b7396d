#include "backends/common/icon_art.h"

#include <algorithm>
#include <array>

namespace backends {

namespace {

constexpr int kGrid = 16;

struct Rgba {
  uint8_t r, g, b, a;
};

bool InZ(int x, int y) {
  const bool bars = (y == 3 || y == 4 || y == 11 || y == 12) && x >= 3 && x <= 12;
  const bool stroke = y >= 5 && y <= 10 && x >= 14 - y && x <= 17 - y;
  return bars || stroke;
}

Rgba GridPixel(int x, int y) {
  const bool corner_out = (x + y < 2) || (kGrid - 1 - x + y < 2) || (x + kGrid - 1 - y < 2) ||
                          (2 * (kGrid - 1) - x - y < 2);
  if (corner_out) return {0, 0, 0, 0};
  const bool edge = x == 0 || y == 0 || x == kGrid - 1 || y == kGrid - 1 ||
                    ((x == 1 || x == kGrid - 2) && (y == 1 || y == kGrid - 2));
  if (edge) return {8, 8, 32, 255};
  if (InZ(x, y)) {
    // Lit from above: the lower rows of the bars and the stroke's left side in the shade.
    const bool shade = y == 4 || y == 12 || (y >= 5 && y <= 10 && x == 14 - y);
    return shade ? Rgba{232, 120, 16, 255} : Rgba{252, 228, 52, 255};
  }
  if (InZ(x - 1, y - 1)) return {4, 4, 60, 255};  // the Z's shadow on the screen
  // The screen: VGA blue, lighter at the top.
  const int t = y * 255 / (kGrid - 1);
  return {static_cast<uint8_t>(40 - 30 * t / 255), static_cast<uint8_t>(64 - 50 * t / 255),
          static_cast<uint8_t>(200 - 96 * t / 255), 255};
}

}  // namespace

std::vector<uint8_t> IconPixels(int size) {
  std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The grid pixels under this output pixel, each by the share of it it covers
      // (in 1/size units of a grid pixel, times kGrid).
      std::array<uint32_t, 4> sum{};
      uint32_t weight = 0;
      for (int gy = y * kGrid / size; gy <= ((y + 1) * kGrid - 1) / size; ++gy) {
        const int cover_y =
            std::min((gy + 1) * size, (y + 1) * kGrid) - std::max(gy * size, y * kGrid);
        for (int gx = x * kGrid / size; gx <= ((x + 1) * kGrid - 1) / size; ++gx) {
          const int cover_x =
              std::min((gx + 1) * size, (x + 1) * kGrid) - std::max(gx * size, x * kGrid);
          const uint32_t w = static_cast<uint32_t>(cover_x * cover_y);
          const Rgba p = GridPixel(gx, gy);
          // Colours weighted by their alpha, so the transparent corners do not darken the edge.
          sum[0] += w * p.r * p.a;
          sum[1] += w * p.g * p.a;
          sum[2] += w * p.b * p.a;
          sum[3] += w * p.a;
          weight += w;
        }
      }
      uint8_t* pixel = &out[(static_cast<size_t>(y) * size + x) * 4];
      for (int c = 0; c < 3; ++c) {
        pixel[c] = static_cast<uint8_t>(sum[3] ? (sum[c] + sum[3] / 2) / sum[3] : 0);
      }
      pixel[3] = static_cast<uint8_t>((sum[3] + weight / 2) / weight);
    }
  }
  return out;
}

}  // namespace backends

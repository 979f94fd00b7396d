// P003.bcl, 160x200: Barnsley's fern grown from a million points of its four maps, on a
// dusky gradient.
#include <algorithm>
#include <cmath>
#include <vector>

#include "palette.h"
#include "product.h"
#include "shading.h"

namespace art {

Product Generate(Sources&) {
  constexpr int kW = 160, kH = 200;
  // The palette is split in two: entries 0..63 for the backdrop, 64..255 for the fern. The steps
  // must add up to no more than 256.
  constexpr int kBack = 0, kBackSteps = 64, kLeaf = 64, kLeafSteps = 192;
  Product product;
  product.format = Format::kBcl;
  PaletteBuilder p;
  p.Gradient(kBack, kBack + kBackSteps - 1, {{2, 4, 10}, {6, 10, 18}, {14, 12, 20}});
  p.Gradient(kLeaf, kLeaf + kLeafSteps - 1, {{2, 14, 4}, {8, 34, 8}, {30, 56, 12}, {58, 63, 40}});
  product.palette = p.palette();
  std::vector<int> hits(kW * kH, 0);
  Random random(3);
  double x = 0, y = 0;
  for (int i = 0; i < 1200000; ++i) {
    const double r = random.Unit();
    double nx, ny;
    // One map is picked at random per point: 1 percent flattens it onto the stem, 85 percent move
    // it on to the next smaller copy of the fern, and 7 percent each throw it to a left or right
    // leaflet.
    if (r < 0.01) {
      nx = 0, ny = 0.16 * y;
    } else if (r < 0.86) {
      nx = 0.85 * x + 0.04 * y, ny = -0.04 * x + 0.85 * y + 1.6;
    } else if (r < 0.93) {
      nx = 0.2 * x - 0.26 * y, ny = 0.23 * x + 0.22 * y + 1.6;
    } else {
      nx = -0.15 * x + 0.28 * y, ny = 0.26 * x + 0.24 * y + 0.44;
    }
    x = nx, y = ny;
    // Maps x from -2.4 to 2.8 over the full width. Rows count downwards, so y is flipped: 0 falls
    // on row 196 and 10.2 on row 4.
    const int px = static_cast<int>((x + 2.4) / 5.2 * kW),
              py = static_cast<int>(kH - 4 - y / 10.2 * (kH - 8));
    if (px >= 0 && py >= 0 && px < kW && py < kH) ++hits[py * kW + px];
  }
  product.image = Canvas(kW, kH, 0);
  product.image.PaintAll([&](int px, int py) {
    const int n = hits[py * kW + px];
    if (n == 0) return DitherRamp(kBack, kBackSteps, 1.0 - py / double(kH), px, py);
    // Hit counts differ hugely, so a logarithm lifts the thin tips. One hit gives t = 0.145 and
    // entry 92; 119 hits or more give entry 255.
    const double t = std::min(1.0, std::log(1.0 + n) / std::log(120.0));
    return static_cast<uint8_t>(kLeaf + std::lround(t * (kLeafSteps - 1)));
  });
  return product;
}

}  // namespace art

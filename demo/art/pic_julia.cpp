// P002.bcl, 199x100 (an odd width, centred by the viewer with one column more on the left):
// a Julia set in fire colours.
#include <cmath>

#include "palette.h"
#include "product.h"

namespace art {

Product Generate(Sources&) {
  Product product;
  product.format = Format::kBcl;
  product.image = Canvas(199, 100, 0);
  PaletteBuilder p;
  p.Gradient(0, 255, {{0, 0, 0}, {20, 0, 4}, {50, 8, 0}, {63, 36, 0}, {63, 60, 20}, {63, 63, 63}});
  product.palette = p.palette();
  const int kMaxIterations = 300;
  product.image.PaintAll([&](int x, int y) {
    double zr = -1.65 + x * (3.3 / 199), zi = -0.83 + y * (1.66 / 100);
    int n = 0;
    while (n < kMaxIterations && zr * zr + zi * zi < 64) {
      const double t = zr * zr - zi * zi - 0.8;
      zi = 2 * zr * zi + 0.156;
      zr = t;
      ++n;
    }
    if (n == kMaxIterations) return uint8_t{255};
    const double smooth = n + 1 - std::log2(std::log2(zr * zr + zi * zi) / 2);
    return static_cast<uint8_t>(std::min(254.0, std::pow(std::max(smooth, 0.0) / 60.0, 0.6) * 254));
  });
  return product;
}

}  // namespace art

// P001.bcl, 256x160: the Mandelbrot set, its outside banded through a cycling palette.
#include <cmath>

#include "palette.h"
#include "product.h"

namespace art {

Product Generate(Sources&) {
  Product product;
  product.format = Format::kBcl;
  product.image = Canvas(256, 160, 0);
  PaletteBuilder p;
  // Entry 0 is kept for points inside the set; the bands use 1..255.
  p.Set(0, {0, 0, 0});
  p.Gradient(1, 255,
             {{0, 0, 16},
              {0, 20, 50},
              {40, 60, 63},
              {63, 50, 10},
              {40, 6, 0},
              {6, 0, 20},
              {0, 16, 44},
              {50, 63, 63},
              {63, 30, 0},
              {10, 0, 10}});
  product.palette = p.palette();
  const int kMaxIterations = 400;
  product.image.PaintAll([&](int x, int y) {
    const double cr = -2.15 + x * (3.0 / 256), ci = -1.17 + y * (2.34 / 160);
    double zr = 0, zi = 0;
    int n = 0;
    // The bound is far above the 4 that already proves escape, because the smooth count below is
    // more even for large values.
    while (n < kMaxIterations && zr * zr + zi * zi < 256) {
      const double t = zr * zr - zi * zi + cr;
      zi = 2 * zr * zi + ci;
      zr = t;
      ++n;
    }
    if (n == kMaxIterations) return uint8_t{0};
    // Takes the fraction of a step out of how far the last one overshot, so colours change without
    // hard edges.
    const double smooth = n + 1 - std::log2(std::log2(zr * zr + zi * zi) / 2);
    // The remainder plus 1 cycles through 1..255 and never hits 0. A smooth count of 31 gives 240
    // and entry 241; 63 gives 288, wraps to 33 and takes entry 34.
    return static_cast<uint8_t>(1 +
                                static_cast<int>(48 * std::log2(std::max(smooth, 0.0) + 1)) % 255);
  });
  return product;
}

}  // namespace art

// P004.bcl, 240x150: the plasma of every intro, sines summed into a rainbow palette.
#include <cmath>

#include "palette.h"
#include "product.h"

namespace art {

Product Generate(Sources&) {
  Product product;
  product.format = Format::kBcl;
  product.image = Canvas(240, 150, 0);
  PaletteBuilder p;
  for (int i = 0; i < 256; ++i) {
    // The three channels are shifted by about a third of a turn each, and entry 255 leads back
    // into entry 0 without a seam.
    const double a = i / 256.0 * 2 * 3.14159265;
    p.Set(i, {31.5 + 31.5 * std::sin(a), 31.5 + 31.5 * std::sin(a + 2.1),
              31.5 + 31.5 * std::sin(a + 4.2)});
  }
  product.palette = p.palette();
  product.image.PaintAll([](int x, int y) {
    const double v = std::sin(x / 16.0) + std::sin(y / 11.0) + std::sin((x + y) / 19.0) +
                     std::sin(std::hypot(x - 120.0, y - 75.0) / 9.0);
    // v lies between -4 and 4, giving 0..256; the mask turns 256 into 0, which the cyclic palette
    // hides.
    return static_cast<uint8_t>(static_cast<int>((v + 4) * 32) & 255);
  });
  return product;
}

}  // namespace art

// layout5.s13, the info screen's glyph sheet: 54 glyphs of 5x6 side by side in row 0..5.
// Its pixels are entries of layout4's colours, which are the ones on screen when it is used.
#include "bitmap_font.h"
#include "info_colours.h"
#include "info_layout.h"
#include "palette.h"
#include "product.h"

namespace art {

Product Generate(Sources& sources) {
  const BitmapFont& font = sources.InfoFont();
  Product product;
  product.format = Format::kS13;
  PaletteBuilder palette;
  SetInfoColours(palette);
  product.palette = palette.palette();
  product.image = Canvas(320, 200, kInfoField);
  for (int k = 0; k < 54; ++k) {
    for (int r = 0; r < 6; ++r) {
      for (int c = 0; c < 5; ++c) {
        if (font.Ink(kInfoGlyphOrder[k], c, r)) product.image.Set(5 * k + c, r, kInfoInk);
      }
    }
  }
  return product;
}

}  // namespace art

#include "menu_page.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace art {

void SetFrameColours(PaletteBuilder& palette, Rgb dark, Rgb bright) {
  for (int i = 0; i < 16; ++i) {
    // A triangle: one bright entry, one dark, and even steps between them both ways.
    const double t = std::abs(i - 8) / 8.0;
    palette.Set(kFrameFirst + i, Mix(dark, bright, t));
  }
}

void PaintBand(Canvas& band, uint8_t light, uint8_t dark,
               const std::function<uint8_t(int, int)>& face) {
  band.PaintAll(face);
  band.Bevel(0, 0, band.width(), band.height(), light, dark);
}

namespace {

void CheckPiece(const Canvas& piece, const char* name) {
  for (uint8_t c : piece.pixels()) {
    if (c < 32 || c == kMenuDarkBlue || c == kMenuCyan) {
      std::fprintf(stderr, "the %s uses entry %d, which the menu overwrites\n", name, c);
      std::exit(1);
    }
  }
}

}  // namespace

Product AssemblePage(const MenuPage& page) {
  CheckPiece(page.thumbnail, "thumbnail");
  CheckPiece(page.title_band, "title band");
  CheckPiece(page.item_band, "item band");
  Product product;
  product.format = Format::kS13;
  PaletteBuilder palette = page.palette;
  palette.MenuGreys();
  palette.MenuForced();
  product.palette = palette.palette();
  product.image = Canvas(320, 200, 0);
  product.image.Blit(page.thumbnail, 0, 0, 110, 111, 0, 0);
  product.image.Blit(page.title_band, 0, 0, 104, 15, 111, 0);
  product.image.Blit(page.item_band, 0, 0, 97, 15, 215, 0);
  // The rest of the sheet is never shown; a larger view of the bands helps whoever edits it.
  for (int r = 0; r < 5; ++r) product.image.Blit(page.title_band, 0, 0, 104, 15, 111, 20 + 16 * r);
  for (int r = 0; r < 5; ++r) product.image.Blit(page.item_band, 0, 0, 97, 15, 215, 20 + 14 * r);
  for (int i = 0; i < 16; ++i) product.image.FillRect(111 + 6 * i, 110, 6, 6, kFrameFirst + i);
  return product;
}

}  // namespace art

// What every menu page picture (seite1..6.s13) is made of: a 110x111 thumbnail at the top
// left, a 104x15 title band at (111, 0) and a 97x15 item band at (215, 0). The page's own
// colours are entries 32..255; 0..31 become the grey ramp and 43, 44 are forced by the menu,
// so the pieces keep off those entries.
#pragma once
#include <cstdint>
#include <functional>

#include "canvas.h"
#include "palette.h"
#include "product.h"

namespace art {

struct MenuPage {
  PaletteBuilder palette;
  Canvas thumbnail{110, 111, 32};
  Canvas title_band{104, 15, 32};
  Canvas item_band{97, 15, 32};
};

// Entries 209..224 run around the selection frame one step a displayed frame: a smooth
// cycle from `dark` up to `bright` and back makes a light that travels around it.
void SetFrameColours(PaletteBuilder& palette, Rgb dark, Rgb bright);
constexpr int kFrameFirst = 209, kFrameLast = 224;

// A band with a one-pixel bevel and a face painted by face(x, y). Titles are drawn on it in
// the light grey of entry 30 on rows 3..13, so the face should stay dark.
void PaintBand(Canvas& band, uint8_t light, uint8_t dark,
               const std::function<uint8_t(int, int)>& face);

// The page file; fails loudly if a piece uses an entry the menu overwrites.
Product AssemblePage(const MenuPage& page);

}  // namespace art

// Pictures the program composes from the files and an export shows: a menu page (the
// book's cover), each page's thumbnail, the game window as a game starts, and the info screen.
#pragma once
#include <optional>
#include <vector>

#include "kit/catalogue_entries.h"

#include "kit/formats.h"

namespace kit::exporter {

// A menu page as the program composes it, 320x200 in the page's menu colours: the header and
// footer strips, the page markers, the thumbnail, the title bands and the fourteen titles in
// the title font. The clock, the selection frame and the pointer, which move, are left out.
IndexedImage MenuPageShot(const S13Picture& sheet, const S13Picture& page, int page_number,
                          const std::vector<CatalogueEntry>& catalogue);

// The program overwrites entries 0..31 of every page palette with a grey ramp (2i each).
Palette256 MenuPalette(const Palette256& page_palette);

// The 110x111 thumbnail at the top left of a page picture, in the page's menu colours.
IndexedImage PageThumbnail(const S13Picture& page);

// The game window, screen x 105..214 and y 40..152, as the first ball waits on the paddle:
// the empty playfield, the bricks of level 0, the lives strip with three lives, the paddle and
// the ball. Colours 32..200 are the game picture's, the rest those of the menu page (page 3)
// under it.
IndexedImage GameStartShot(const S13Picture& game, const LevelRecord* level0,
                           const S13Picture* menu_page);

// The info picture with the seven words standing in it, as after the first pass of rolling.
// Without the glyph sheet the words are blank bands, as a sheet of colour 0 would give.
IndexedImage InfoShot(const S13Picture& info, const S13Picture* glyph_sheet);

}  // namespace kit::exporter

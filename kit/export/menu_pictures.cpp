#include "kit/export/menu_pictures.h"

#include <algorithm>
#include <string>

#include "kit/cp437.h"
#include "kit/regions.h"
#include "kit/utf8.h"

namespace kit::exporter {

namespace {

std::vector<uint8_t> PaletteTo8(std::span<const uint8_t> palette6) {
  std::vector<uint8_t> out;
  for (uint8_t v : palette6) out.push_back(Level6To8(v));
  return out;
}

struct Canvas {
  int width, height;
  std::vector<uint8_t> pixels;
  Canvas(int w, int h) : width(w), height(h), pixels(size_t(w) * h, 0) {}
  void Put(int x, int y, uint8_t colour) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y) * width + x] = colour;
  }
  // A block of the 320x200 picture, taken at a flat offset as the game's block copy does.
  void CopyFlat(const std::vector<uint8_t>& picture, size_t offset, int w, int h, int to_x,
                int to_y) {
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        const size_t at = offset + size_t(j) * kScreenWidth + i;
        Put(to_x + i, to_y + j, at < picture.size() ? picture[at] : 0);
      }
    }
  }
  void Copy(const std::vector<uint8_t>& picture, const Region& from, int to_x, int to_y) {
    CopyFlat(picture, size_t(from.y) * kScreenWidth + from.x, from.width, from.height, to_x, to_y);
  }
};

// Where the game window lies on the screen.
constexpr int kWindowX = 105, kWindowY = 40, kWindowWidth = 110, kWindowHeight = 113;

struct InfoWord {
  const char* text;
  int x, y;
};
constexpr InfoWord kInfoWords[] = {{"SCHEISSDING", 103, 36},
                                   {"SCHWACHSINN", 193, 49},
                                   {"NURMUELL", 123, 62},
                                   {"SCHEISSMOD", 110, 78},
                                   {"170", 208, 36},
                                   {"6", 256, 36},
                                   {"9", 300, 36}};

// The title font's ink: glyph pixel (column, row) of a code-page-437 character, false for a
// character without a cell (it advances and draws nothing).
bool TitleInk(const S13Picture& sheet, uint8_t code, int column, int row) {
  for (size_t i = 0; i < kGlyphOrder.size() + kGlyphOrderExtra.size(); ++i) {
    const bool main = i < kGlyphOrder.size();
    if ((main ? kGlyphOrder[i] : kGlyphOrderExtra[i - kGlyphOrder.size()]) != code) continue;
    const Region cell = main ? TitleGlyphCell(static_cast<int>(i) + 1)
                             : TitleExtraGlyphCell(static_cast<int>(i - kGlyphOrder.size()) + 1);
    return sheet.pixels[size_t(cell.y + row) * kScreenWidth + cell.x + column] != 0;
  }
  return false;
}

std::string TitleBytes(const std::string& utf8) {
  std::string bytes;
  for (size_t at = 0; at < utf8.size();) {
    char32_t c = 0;
    uint8_t byte = '?';
    if (!DecodeUtf8(utf8, at, c)) {
      ++at;
    } else if (!UnicodeToCp437(c, byte)) {
      byte = '?';
    }
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

// Colour 30 where the title's glyphs have ink, the rest of each cell left as it is or, boxed,
// in colour 5; the first cell at (x, y), cells 4 pixels apart.
void DrawTitle(Canvas& canvas, const S13Picture& sheet, const std::string& cp437, int x, int y,
               bool boxed = false) {
  for (size_t k = 0; k < cp437.size(); ++k) {
    for (int row = 0; row < kTitleGlyphHeight; ++row) {
      for (int column = 0; column < kTitleGlyphWidth; ++column) {
        const int px = x + 4 * static_cast<int>(k) + column;
        if (TitleInk(sheet, static_cast<uint8_t>(cp437[k]), column, row)) {
          canvas.Put(px, y + row, 30);
        } else if (boxed) {
          canvas.Put(px, y + row, 5);
        }
      }
    }
  }
}

}  // namespace

IndexedImage MenuPageShot(const S13Picture& sheet, const S13Picture& page, int page_number,
                          const std::vector<CatalogueEntry>& catalogue) {
  Canvas screen(kScreenWidth, kScreenHeight);
  screen.Copy(sheet.pixels, kHeaderRegion, 0, 0);
  screen.Copy(sheet.pixels, kFooterRegion, 0, 153);
  for (int k = 1; k <= 6; ++k) {
    screen.Copy(sheet.pixels, k == page_number ? kPageMarkerOnRegion : kPageMarkerOffRegion,
                107 + 13 * k, 36);
  }
  // The page area, rows 40..151: black, then the thumbnail, the bands and the titles.
  for (int y = 40; y < 152; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) screen.Put(x, y, 0);
  }
  screen.Copy(page.pixels, kThumbnailRegion, 105, 40);
  for (int r = 0; r < 7; ++r) {
    screen.Copy(page.pixels, kTitleBandRegion, 0, 40 + 16 * r);
    screen.Copy(page.pixels, kTitleBandRegion, 215, 40 + 16 * r);
  }
  for (const CatalogueEntry& entry : catalogue) {
    if (entry.page != page_number || entry.entry < 0 || entry.entry > 13) continue;
    const std::string title = TitleBytes(entry.title);
    // Titles are placed by a rule that moves shorter ones right of the band's middle.
    const int off = 5 * ((25 - static_cast<int>(std::min<size_t>(title.size(), 25))) / 2);
    const int row = entry.entry % 7;
    DrawTitle(screen, sheet, title, entry.entry < 7 ? off - 2 : 213 + off, 40 + 3 + 16 * row);
  }
  // The clock's label; its time is of the moment, and left out.
  DrawTitle(screen, sheet, "Die ZORBANT-Swatch:", 19, 157, true);
  Palette256 palette = MenuPalette(page.palette);
  const uint8_t forced[2][3] = {{0, 0, 48}, {0, 63, 63}};  // entries 43 and 44
  for (int k = 0; k < 3; ++k) {
    palette[3 * 43 + k] = forced[0][k];
    palette[3 * 44 + k] = forced[1][k];
  }
  return {kScreenWidth, kScreenHeight, std::move(screen.pixels), PaletteTo8(palette)};
}

Palette256 MenuPalette(const Palette256& page_palette) {
  Palette256 palette = page_palette;
  for (int i = 0; i < 32; ++i) {
    palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = static_cast<uint8_t>(2 * i);
  }
  return palette;
}

IndexedImage PageThumbnail(const S13Picture& page) {
  return {kThumbnailRegion.width, kThumbnailRegion.height, CutRegion(page.pixels, kThumbnailRegion),
          PaletteTo8(MenuPalette(page.palette))};
}

IndexedImage GameStartShot(const S13Picture& game, const LevelRecord* level0,
                           const S13Picture* menu_page) {
  const std::vector<uint8_t>& picture = game.pixels;
  Canvas window(kWindowWidth, kWindowHeight);
  window.Copy(picture, kEmptyPlayfieldRegion, 0, 0);
  // The opening of the playfield never reaches the left end of its middle row, which keeps the
  // thumbnail's pixel that the game window covers there.
  if (menu_page) {
    window.Put(0, 88 - kWindowY, menu_page->pixels[size_t(88 - kWindowY) * kScreenWidth]);
  }
  if (level0) {
    for (int r = 1; r <= 11; ++r) {
      for (int c = 1; c <= 11; ++c) {
        const uint8_t tile = static_cast<uint8_t>(level0->tiles[r - 1][c - 1] + 1);
        if (tile == 0) continue;
        window.Copy(picture, kBrickShadowRegion, 103 + 9 * c - kWindowX, 41 + 5 * r - kWindowY);
        // The tile's block is found by a flat offset, so codes past the row read on below it.
        window.CopyFlat(picture, 7143 + 9 * size_t{tile}, 8, 4, 102 + 9 * c - kWindowX,
                        40 + 5 * r - kWindowY);
      }
    }
  }
  window.Copy(picture, kLivesStripRegion, 0, 135 - kWindowY);
  for (int life = 1; life <= 3; ++life) {
    window.Copy(picture, kLifeIconRegion, 123 + 5 * life - kWindowX, 139 - kWindowY);
  }
  // The paddle goes to the mouse, which stands where the menu started it when the game was
  // chosen with the keys: x 160. The ball rides on the paddle.
  const int paddle_x = 160, ball_x = paddle_x + 7, ball_y = 126;
  window.Copy(picture, kPaddleRegion, paddle_x + 1 - kWindowX, 130 - kWindowY);
  window.Copy(picture, kBallRegion, ball_x + 1 - kWindowX, ball_y + 1 - kWindowY);

  Palette256 palette = MenuPalette(menu_page ? menu_page->palette : Palette256{});
  for (int n = 32; n <= 200; ++n) {
    for (int k = 0; k < 3; ++k) palette[3 * n + k] = game.palette[3 * n + k];
  }
  return {kWindowWidth, kWindowHeight, std::move(window.pixels), PaletteTo8(palette)};
}

IndexedImage InfoShot(const S13Picture& info, const S13Picture* glyph_sheet) {
  std::vector<uint8_t> screen = info.pixels;
  screen.resize(64000, 0);
  auto glyph_pixel = [&](uint8_t code, int row, int column) -> uint8_t {
    if (!glyph_sheet) return 0;
    for (size_t k = 0; k < kInfoGlyphOrder.size(); ++k) {
      if (kInfoGlyphOrder[k] != code) continue;
      const Region cell = InfoGlyphCell(static_cast<int>(k) + 1);
      return glyph_sheet->pixels[size_t(cell.y + row) * kScreenWidth + cell.x + column];
    }
    return 0;
  };
  for (const InfoWord& word : kInfoWords) {
    const std::string text = word.text;
    const int width = 5 * static_cast<int>(text.size());
    // The band's top row ends up holding what its bottom row held before the first roll.
    for (int x = word.x; x < word.x + width; ++x) {
      screen[size_t(word.y) * kScreenWidth + x] = screen[size_t(word.y + 6) * kScreenWidth + x];
    }
    for (size_t k = 0; k < text.size(); ++k) {
      for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 5; ++column) {
          const int x = word.x + 5 * static_cast<int>(k) + column;
          screen[size_t(word.y + 1 + row) * kScreenWidth + x] =
              glyph_pixel(static_cast<uint8_t>(text[k]), row, column);
        }
      }
    }
  }
  return {kScreenWidth, kScreenHeight, std::move(screen), PaletteTo8(info.palette)};
}

}  // namespace kit::exporter

#include "kit/export/menu_pictures.h"

#include <string>

#include "kit/regions.h"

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

}  // namespace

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

// The demo issue's pictures obey what the program does with them: glyph cells that match the
// fonts they were drawn from, colours that survive the palettes they are shown under, and
// the places the program draws onto left as it expects them.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "font_source.h"
#include "kit/formats.h"

namespace {

namespace fs = std::filesystem;
const fs::path kIssue = ZORBANT_DEMO_ISSUE_DIR;
const fs::path kSources = ZORBANT_DEMO_SOURCE_DIR;

kit::S13Picture ReadS13(const char* name) {
  kit::Bytes bytes;
  std::string error;
  kit::S13Picture picture;
  EXPECT_TRUE(kit::ReadHostFile((kIssue / "pics" / name).string(), bytes, error)) << error;
  EXPECT_TRUE(kit::DecodeS13(bytes, picture, error)) << name << ": " << error;
  picture.pixels.resize(64000);
  return picture;
}

uint8_t At(const kit::S13Picture& p, int x, int y) {
  return p.pixels[y * 320 + x];
}

bool MenuColour(uint8_t c) {
  return c < 32 || c == 43 || c == 44;
}

TEST(DemoPictures, TitleGlyphCellsMatchTheTitleFont) {
  const auto font = demo_test::ReadFontSource(kSources / "fonts" / "title_font.txt");
  const kit::S13Picture sheet = ReadS13("layout0.s13");
  const std::string main_order =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;:!?\"+-*/[]()><abcdefghijklmnopqrstuvwxyz";
  struct Cell {
    int code, x, y;
  };
  std::vector<Cell> cells;
  for (size_t i = 0; i < main_order.size(); ++i) {
    cells.push_back({static_cast<uint8_t>(main_order[i]), 4 + 4 * static_cast<int>(i), 19});
  }
  const int extra[8] = {132, 148, 129, 142, 153, 154, 225, 39};
  for (int i = 0; i < 8; ++i) cells.push_back({extra[i], 216 + 4 * i, 9});
  ASSERT_EQ(cells.size(), 87u);
  for (const Cell& cell : cells) {
    ASSERT_TRUE(font.count(cell.code)) << "the title font lacks glyph " << cell.code;
    const auto& rows = font.at(cell.code);
    ASSERT_EQ(rows.size(), 11u) << cell.code;
    for (int r = 0; r < 11; ++r) {
      for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(At(sheet, cell.x + c, cell.y + r) != 0, rows[r][c] == '#')
            << "glyph " << cell.code << " row " << r << " column " << c;
      }
    }
  }
}

TEST(DemoPictures, InfoGlyphSheetMatchesTheInfoFont) {
  const auto font = demo_test::ReadFontSource(kSources / "fonts" / "info_font.txt");
  const kit::S13Picture sheet = ReadS13("layout5.s13");
  const std::vector<int> order = {
      'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R',
      'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9',
      '.', ',', ';', '"', '!', '?', '-', '+', '/', '*', '(', ')', '[', ']', '=', 154, 142, 153};
  for (size_t k = 0; k < order.size(); ++k) {
    ASSERT_TRUE(font.count(order[k])) << "the info font lacks glyph " << order[k];
    const auto& rows = font.at(order[k]);
    ASSERT_EQ(rows.size(), 6u);
    for (int r = 0; r < 6; ++r) {
      for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(At(sheet, 5 * static_cast<int>(k) + c, r) != 0, rows[r][c] == '#')
            << "glyph " << order[k] << " row " << r << " column " << c;
      }
    }
  }
}

TEST(DemoFonts, ReaderFontFileHoldsItsSourceLeftmostPixelInTheTopBit) {
  const auto font = demo_test::ReadFontSource(kSources / "fonts" / "reader_font.txt");
  kit::Bytes bytes;
  std::string error;
  ASSERT_TRUE(kit::ReadHostFile((kIssue / "data" / "uview1.fnt").string(), bytes, error)) << error;
  ASSERT_EQ(bytes.size(), 3072u);
  for (int code = 0; code < 256; ++code) {
    ASSERT_TRUE(font.count(code)) << "the reader font lacks glyph " << code;
    const auto& rows = font.at(code);
    ASSERT_EQ(rows.size(), 12u) << code;
    for (int r = 0; r < 12; ++r) {
      for (int c = 0; c < 8; ++c) {
        EXPECT_EQ((bytes[12 * code + r] & (0x80 >> c)) != 0, rows[r][c] == '#')
            << "glyph " << code << " row " << r << " column " << c;
      }
    }
  }
}

// The header, footer, pointer and markers are shown under every page's palette, of which
// only the grey ramp and the two forced entries are the same on all pages.
TEST(DemoPictures, SheetPiecesUseOnlyColoursEveryPageShares) {
  const kit::S13Picture sheet = ReadS13("layout0.s13");
  struct Area {
    const char* name;
    int x0, y0, x1, y1;
  };
  const Area areas[] = {{"header", 0, 36, 319, 76},
                        {"footer", 0, 77, 319, 123},
                        {"pointer", 201, 0, 208, 7},
                        {"markers", 0, 32, 25, 34}};
  for (const Area& a : areas) {
    for (int y = a.y0; y <= a.y1; ++y) {
      for (int x = a.x0; x <= a.x1; ++x) {
        ASSERT_TRUE(MenuColour(At(sheet, x, y))) << a.name << " at " << x << "," << y;
      }
    }
  }
}

TEST(DemoPictures, PagePiecesUseOnlyThePagesOwnColours) {
  for (const char* name :
       {"seite1.s13", "seite2.s13", "seite3.s13", "seite4.s13", "seite5.s13", "seite6.s13"}) {
    const kit::S13Picture page = ReadS13(name);
    struct Area {
      int x0, y0, x1, y1;
    };
    const Area pieces[] = {{0, 0, 109, 110}, {111, 0, 214, 14}, {215, 0, 311, 14}};
    for (const Area& a : pieces) {
      for (int y = a.y0; y <= a.y1; ++y) {
        for (int x = a.x0; x <= a.x1; ++x) {
          ASSERT_FALSE(MenuColour(At(page, x, y))) << name << " at " << x << "," << y;
        }
      }
    }
    // The sixteen frame colours differ from step to step, or the frame would not run.
    for (int i = 209; i < 224; ++i) {
      const bool same = std::equal(page.palette.begin() + 3 * i, page.palette.begin() + 3 * i + 3,
                                   page.palette.begin() + 3 * (i + 1));
      EXPECT_FALSE(same) << name << " frame entries " << i << " and " << i + 1;
    }
  }
}

TEST(DemoPictures, GamePictureKeepsTheBallInAndToItsUploadedColours) {
  const kit::S13Picture game = ReadS13("spiel.s13");
  const auto free_space = [](uint8_t c) { return c >= 136 && c <= 138; };
  // Everything the game shows: playfield, end picture, tiles, shadow, ball, paddle, life, strip.
  struct Area {
    int x0, y0, w, h;
  };
  const Area shown[] = {{0, 0, 110, 194}, {112, 22, 206, 4}, {200, 83, 8, 4},   {118, 44, 3, 3},
                        {112, 6, 19, 4},  {112, 42, 4, 7},   {111, 79, 110, 18}};
  for (const Area& a : shown) {
    for (int y = a.y0; y < a.y0 + a.h; ++y) {
      for (int x = a.x0; x < a.x0 + a.w; ++x) {
        const uint8_t c = At(game, x, y);
        ASSERT_TRUE(c <= 200) << "colour " << int(c) << " at " << x << "," << y
                              << " is not uploaded by the game";
      }
    }
  }
  // Solid walls left, top and right; free space across the brick field and the paddle row.
  for (int y = 0; y < 97; ++y) {
    EXPECT_FALSE(free_space(At(game, 0, y))) << "left wall at row " << y;
    EXPECT_FALSE(free_space(At(game, 109, y))) << "right wall at row " << y;
  }
  for (int x = 0; x < 110; ++x) EXPECT_FALSE(free_space(At(game, x, 0))) << "top wall at " << x;
  for (int y = 5; y < 97; ++y) {
    for (int x = 6; x <= 104; ++x) {
      ASSERT_TRUE(free_space(At(game, x, y))) << "playfield at " << x << "," << y;
    }
  }
  // Bricks and their shadow are solid, or the ball would fly through them.
  for (int y = 22; y < 26; ++y) {
    for (int x = 112; x < 318; ++x) {
      if ((x - 112) % 9 == 8) continue;  // the column between two tiles
      ASSERT_FALSE(free_space(At(game, x, y))) << "tile at " << x << "," << y;
    }
  }
  // Entries 43 and 44 keep the menu's values, so the header and footer do not change colour.
  EXPECT_EQ(std::vector<uint8_t>(game.palette.begin() + 129, game.palette.begin() + 135),
            (std::vector<uint8_t>{0, 0, 48, 0, 63, 63}));
}

TEST(DemoPictures, ReaderBackgroundLeavesTheProgramsPlacesReady) {
  kit::Bytes bytes;
  std::string error;
  kit::PlanarPicture reader;
  ASSERT_TRUE(kit::ReadHostFile((kIssue / "pics" / "layout1.new").string(), bytes, error));
  ASSERT_TRUE(kit::DecodePlanar(bytes, reader, error)) << error;
  const auto at = [&](int x, int y) { return reader.pixels[y * 640 + x]; };
  // Text, title and button labels are drawn or OR-ed onto colour 0.
  for (int y = 10; y <= 366; ++y) {
    for (int x = 112; x <= 527; ++x) ASSERT_EQ(at(x, y), 0) << "text panel at " << x << "," << y;
  }
  for (int y = 404; y <= 417; ++y) {
    for (int x = 168; x <= 527; ++x) ASSERT_EQ(at(x, y), 0) << "title at " << x << "," << y;
  }
  for (int b = 1; b <= 5; ++b) {
    for (int y = 448; y <= 459; ++y) {
      for (int x = 16 * b; x < 16 * b + 8; ++x) ASSERT_EQ(at(x, y), 0) << "label " << b;
    }
  }
  // The thumb sets plane 2 over its track: the track must have bit 2 clear everywhere.
  for (int y = 47; y <= 346; ++y) {
    for (int x = 568; x <= 607; ++x) ASSERT_EQ(at(x, y) & 4, 0) << "track at " << x << "," << y;
  }
  // Every ink but 8 (which no colour code selects) stands out from the panel's colour 0.
  const auto luma = [&](int i) {
    return 0.299 * reader.palette[3 * i] + 0.587 * reader.palette[3 * i + 1] +
           0.114 * reader.palette[3 * i + 2];
  };
  for (int ink = 1; ink < 16; ++ink) {
    if (ink == 8) continue;
    EXPECT_GE(luma(ink) - luma(0), 18.0) << "ink " << ink << " is hard to read on the panel";
  }
}

}  // namespace

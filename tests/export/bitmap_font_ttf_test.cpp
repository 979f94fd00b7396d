/*
 * Checks a generated TrueType font by taking it apart again instead of comparing it with stored
 * bytes. One test cuts glyph bitmaps into rectangles and counts how often each pixel is covered.
 * The other builds a whole font from two drawn glyphs, reads its table directory into a map with
 * ReadTables, then follows offsets from there: cmap to a glyph number, loca to a position, glyf to
 * the outline. The big-endian readers and table walkers do no bounds checks, so they expect a
 * well-formed font.
 */
#include "kit/export/bitmap_font_ttf.h"

#include <gtest/gtest.h>

#include <map>

namespace kit::exporter {
namespace {

// Every ink pixel lies in exactly one rectangle, and no rectangle covers a blank one.
TEST(BitmapFont, RectanglesCoverTheInkExactly) {
  struct Case {
    const char* what;
    std::array<uint8_t, 12> rows;
    size_t rectangles;
  };
  // The counts fix how far pixels are merged. In the A, rows 1, 2 and 5 give one rectangle each,
  // rows 3 to 4 and rows 6 to 8 give two each: 7. The checkerboard merges nothing, 12 rows of 4
  // pixels.
  const Case cases[] = {
      {"blank", {}, 0},
      {"full cell", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1},
      {"a bar down the middle", {0x18, 0x18, 0x18, 0x18, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
      {"checkerboard",
       {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
       48},
      {"an A", {0x00, 0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x66, 0x66, 0x00, 0x00, 0x00}, 7},
      {"edges", {0x81, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}, 3},
  };
  for (const Case& c : cases) {
    const std::vector<PixelRect> rects = GlyphRectangles(c.rows.data());
    EXPECT_EQ(rects.size(), c.rectangles) << c.what;
    int covered[12][8] = {};
    for (const PixelRect& r : rects) {
      for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) ++covered[y][x];
    }
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Bit 7 is the leftmost column, so 0x18 inks columns 3 and 4.
        const bool ink = c.rows[y] & (0x80 >> x);
        EXPECT_EQ(covered[y][x], ink ? 1 : 0) << c.what << " at " << x << "," << y;
      }
    }
  }
}

uint32_t Be16(const std::vector<uint8_t>& b, size_t at) {
  return b[at] << 8 | b[at + 1];
}
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return Be16(b, at) << 16 | Be16(b, at + 2);
}

struct Tables {
  std::map<std::string, std::pair<uint32_t, uint32_t>> where;  // tag -> offset, length
};

Tables ReadTables(const std::vector<uint8_t>& font) {
  Tables tables;
  const uint32_t count = Be16(font, 4);
  for (uint32_t i = 0; i < count; ++i) {
    // The directory follows a 12-byte header; each 16-byte record holds tag, checksum, offset and
    // length.
    const size_t record = 12 + 16 * i;
    const std::string tag(font.begin() + record, font.begin() + record + 4);
    tables.where[tag] = {Be32(font, record + 8), Be32(font, record + 12)};
  }
  return tables;
}

// The glyph a format 4 cmap gives a character, looked up the way a font engine does.
uint32_t GlyphOf(const std::vector<uint8_t>& font, size_t cmap, uint32_t character) {
  const size_t sub = cmap + Be32(font, cmap + 8);
  const uint32_t segments = Be16(font, sub + 6) / 2;
  // Two bytes of padding separate the end codes from the start codes.
  const size_t ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments;
  for (uint32_t s = 0; s < segments; ++s) {
    // Segments are sorted by end code, so the first one ending at or after the character is the
    // only candidate.
    if (character > Be16(font, ends + 2 * s)) continue;
    if (character < Be16(font, starts + 2 * s)) return 0;
    return (character + Be16(font, deltas + 2 * s)) & 0xFFFF;
  }
  return 0;
}

TEST(BitmapFont, AFontFileThatHoldsTogether) {
  ReaderFont font;
  font.glyphs[12 * 'A' + 1] = 0x18;
  font.glyphs[12 * 0xE1 + 5] = 0xFF;  // ß
  const std::vector<uint8_t> ttf = BuildBitmapTrueType(font, "Test Font");
  const Tables tables = ReadTables(ttf);
  for (const char* tag :
       {"OS/2", "cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "post"}) {
    ASSERT_TRUE(tables.where.count(tag)) << tag;
    const auto [offset, length] = tables.where.at(tag);
    EXPECT_LE(offset + length, ttf.size()) << tag;
    EXPECT_EQ(offset % 4, 0u) << tag;
  }
  // The whole file sums to the constant the head table's adjustment aims at.
  uint32_t sum = 0;
  // Unsigned wraparound is part of the checksum; the loop needs a length divisible by four.
  for (size_t i = 0; i < ttf.size(); i += 4) sum += Be32(ttf, i);
  EXPECT_EQ(sum, 0xB1B0AFBAu);
  EXPECT_EQ(Be16(ttf, tables.where.at("head").first + 18), uint32_t(kFontUnitsPerEm));
  EXPECT_EQ(Be16(ttf, tables.where.at("maxp").first + 4), 257u) << "notdef and 256 glyphs";

  // Characters reach the glyph of their code page 437 byte (glyph 1 + code).
  const size_t cmap = tables.where.at("cmap").first;
  EXPECT_EQ(GlyphOf(ttf, cmap, 'A'), 1u + 'A');
  EXPECT_EQ(GlyphOf(ttf, cmap, U'ß'), 1u + 0xE1);
  EXPECT_EQ(GlyphOf(ttf, cmap, U'─'), 1u + 0xC4);
  EXPECT_EQ(GlyphOf(ttf, cmap, U'€'), 0u) << "not in the code page";

  // The glyph of A: one contour, a 2x1-pixel square at row 1, columns 3..4.
  const size_t loca = tables.where.at("loca").first, glyf = tables.where.at("glyf").first;
  // Long loca entries take 4 bytes, so A, glyph 66, is at byte 264.
  const size_t a = glyf + Be32(ttf, loca + 4 * (1 + 'A'));
  EXPECT_EQ(Be16(ttf, a), 1u);
  const int16_t x_min = static_cast<int16_t>(Be16(ttf, a + 2));
  const int16_t y_max = static_cast<int16_t>(Be16(ttf, a + 8));
  EXPECT_EQ(x_min, 3 * kFontUnitsPerPixel);
  EXPECT_EQ(y_max, (kFontBaselineRow - 1) * kFontUnitsPerPixel);
  // A blank glyph has no outline at all.
  EXPECT_EQ(Be32(ttf, loca + 4 * (1 + 'B')), Be32(ttf, loca + 4 * (2 + 'B')));
}

}  // namespace
}  // namespace kit::exporter

// The reader's 8x12 font as a TrueType font, so that a browser can draw an article's text in
// the issue's own letters while it stays text. Every ink pixel is an outline square; at a font
// size of 12 px times a whole number the glyphs land exactly on the screen's pixels.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kit/formats.h"

namespace kit::exporter {

// Font units per pixel and per em: a 12-pixel em.
constexpr int kFontUnitsPerPixel = 16;
constexpr int kFontUnitsPerEm = 12 * kFontUnitsPerPixel;
// Rows 0..9 of a glyph stand above the baseline. The line is 15 pixels: the 12 rows of the
// cell and the three rows the reader leaves between lines.
constexpr int kFontBaselineRow = 10;
constexpr int kFontLinePixels = 15;

// Glyph c of the font is reached through the Unicode character that code page 437 shows for c
// (byte 0 has none). `family` goes into the name table.
std::vector<uint8_t> BuildBitmapTrueType(const ReaderFont& font, const std::string& family);

// The ink of a glyph as rectangles of pixels (columns x0..x1, rows y0..y1, ends included),
// merged along rows and then down the columns; exposed for tests.
struct PixelRect {
  int x0, x1, y0, y1;
};
std::vector<PixelRect> GlyphRectangles(const uint8_t* rows12);

}  // namespace kit::exporter

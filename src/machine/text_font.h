// The 8x12 code-page-437 font the text screen is drawn with (blank cells when it was not built).
#pragma once
#include <cstdint>

namespace machine::text_font {

constexpr int kGlyphRows = 12;

// Row r of a glyph, most significant bit leftmost.
uint8_t GlyphRow(uint8_t code, int row);

}  // namespace machine::text_font

/*
 * Looks up glyph rows; a row outside 0 to 11 is blank.
 */
#include "machine/text_font.h"

namespace machine::text_font {

extern const uint8_t kGlyphData[256][12];

uint8_t GlyphRow(uint8_t code, int row) {
  return row >= 0 && row < kGlyphRows ? kGlyphData[code][row] : 0;
}

}  // namespace machine::text_font

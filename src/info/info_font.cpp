/*
 * Fills the glyph store from the sheet, packing each glyph's rows without gaps so that a character
 * code alone finds them.
 */
#include "info/info_font.h"

#include <cstring>

uint8_t* InfoGlyphStore = nullptr;

void CutInfoGlyph(uint8_t* destination, const uint8_t* source) {
  for (int i = 0; i < kInfoGlyphRows; ++i) {
    for (int l = 0; l < kInfoGlyphWidth; ++l) {
      destination[i * kInfoGlyphWidth + l] = source[i * 320 + l];
    }
  }
}

void BuildInfoFont(const uint8_t* sheet) {
  std::memset(InfoGlyphStore, 0, kInfoGlyphStoreBytes - 1);
  for (size_t k = 0; k < InfoGlyphOrder.size(); ++k) {
    const auto code = static_cast<uint8_t>(InfoGlyphOrder[k]);
    // The letter B, k = 1, is cut from sheet column 5 into slot 34, at byte 1054.
    CutInfoGlyph(InfoGlyphStore + InfoGlyphSlot(code), sheet + kInfoGlyphWidth * k);
  }
}

void ResetInfoState() {
  InfoGlyphStore = nullptr;
}

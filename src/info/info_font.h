// The info screen's font: 5x6-pixel glyphs cut from the glyph sheet layout5.s13.
#pragma once
#include <cstdint>
#include <string_view>

constexpr uint32_t kInfoGlyphStoreBytes = 64001;
constexpr uint32_t kInfoGlyphSlotBytes = 31;  // 6 rows of 5 pixels, and one byte never written
constexpr int kInfoGlyphWidth = 5, kInfoGlyphRows = 6;

// The glyphs, one slot a character code: code n at byte ((n - 32) mod 256) * 31. A code without
// a glyph keeps an all-zero slot and draws as a block of colour 0. Taken while the screen runs.
extern uint8_t* InfoGlyphStore;

// The characters whose glyphs stand side by side in the sheet's top six rows, in code page 437.
constexpr std::string_view InfoGlyphOrder =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;\"!?-+/*()[]=\x9A\x8E\x99";

// The slot of a character code in a glyph store.
constexpr uint32_t InfoGlyphSlot(uint8_t code) {
  return static_cast<uint8_t>(code - 32) * kInfoGlyphSlotBytes;
}

// Copies one 5x6 cell of a 320-pixel-wide picture into a slot, row by row.
void CutInfoGlyph(uint8_t* destination, const uint8_t* source);
// Clears the store and cuts every glyph of InfoGlyphOrder out of the sheet's pixels.
void BuildInfoFont(const uint8_t* sheet);

// Back to the start (see shell/reset_magazine.h).
void ResetInfoState();

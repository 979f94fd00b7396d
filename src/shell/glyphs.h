// The 4x11 title font: cut from the layout sheet into the GlyphStore, and drawn over an image
// or in boxed cells.
#pragma once
#include <cstdint>
#include <string_view>

#include "shell/draw_target.h"

constexpr int kGlyphWidth = 4;
constexpr int kGlyphHeight = 11;
constexpr int kGlyphSlotBytes = 45;
constexpr int kMainGlyphs = 79;
constexpr int kExtraGlyphs = 8;
constexpr uint8_t kInkColour = 30;
constexpr uint8_t kBoxColour = 5;

// Code page 437 code of the glyph in sheet cell i, 1..79 and 1..8 (index 0 unused).
extern const uint8_t GlyphOrder[kMainGlyphs + 1];
extern const uint8_t GlyphOrderExtra[kExtraGlyphs + 1];

// The slot of character code c in the GlyphStore (codes below 32 fall to slots 224..255).
constexpr uint32_t GlyphSlotOffset(uint8_t c) {
  return static_cast<uint8_t>(c - 32) * static_cast<uint32_t>(kGlyphSlotBytes);
}

// Clears the GlyphStore and copies the 87 glyph cells of the layout sheet held in BackBuffer.
void BuildGlyphStore();

// Copies the 4x11 cell at (x, y) of a 320x200 image into a glyph slot; cell pixels outside the
// image are copied as 0.
void CopyGlyph(uint8_t* slot, const uint8_t* source, int x, int y);

// Character k (from 1) covers x0 + 4k + 5 .. x0 + 4k + 8 and y0 .. y0 + 10, where origin is the
// offset of (x0, y0): the first cell begins 9 pixels right of the origin. Cells past the right
// edge continue on the next row. Ink is colour 30; DrawTextOver leaves the rest of each cell as
// it was, DrawTextBoxed paints it colour 5.
void DrawTextOver(std::string_view text, DrawTarget destination, int32_t origin,
                  const uint8_t* glyph_store);
void DrawTextBoxed(std::string_view text, DrawTarget destination, int32_t origin,
                   const uint8_t* glyph_store);

// The origin whose first character cell begins at (x, y).
constexpr int32_t TextOrigin(int32_t first_cell_x, int32_t y) {
  return PixelOffset(first_cell_x - 9, y);
}

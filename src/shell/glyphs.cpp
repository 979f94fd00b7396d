#include "shell/glyphs.h"

#include <cstring>

#include "screen/screen_services.h"
#include "shell/shell_buffers.h"

const uint8_t GlyphOrder[kMainGlyphs + 1] = {
    0,   'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',
    'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '0', '1', '2', '3', '4',
    '5', '6', '7', '8', '9', '.', ',', ';', ':', '!', '?', '"', '+', '-', '*', '/',
    '[', ']', '(', ')', '>', '<', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j',
    'k', 'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z',
};

// ä ö ü Ä Ö Ü ß and the apostrophe, in code page 437.
const uint8_t GlyphOrderExtra[kExtraGlyphs + 1] = {0, 132, 148, 129, 142, 153, 154, 225, 39};

namespace {

constexpr int kMainCellsX = 4;
constexpr int kMainCellsY = 19;
constexpr int kExtraCellsX = 216;
constexpr int kExtraCellsY = 9;

enum class Background { kKeep, kBox };

void DrawTextByPixel(std::string_view text, DrawTarget destination, int32_t origin,
                     const uint8_t* glyph_store, Background background) {
  for (size_t k = 1; k <= text.size(); ++k) {
    const uint8_t* slot = glyph_store + GlyphSlotOffset(static_cast<uint8_t>(text[k - 1]));
    const int32_t cell = origin + 4 * static_cast<int32_t>(k) + 5;
    if (cell >= static_cast<int32_t>(kScreenPixels)) break;  // the rest lies past the image
    for (int r = 0; r < kGlyphHeight; ++r) {
      for (int col = 0; col < kGlyphWidth; ++col) {
        const int32_t offset = cell + col + 320 * r;
        if (slot[kGlyphWidth * r + col] != 0) {
          destination.Put(offset, kInkColour);
        } else if (background == Background::kBox) {
          destination.Put(offset, kBoxColour);
        }
      }
    }
  }
}

// The cells of a text lie side by side, so each glyph row of the whole text is one run of
// pixels: written a run at a time, the same pixels as cell by cell. A text wider than a screen
// row would overlap its own next rows, where the order of the writes matters; it goes cell by
// cell.
void DrawText(std::string_view text, DrawTarget destination, int32_t origin,
              const uint8_t* glyph_store, Background background) {
  constexpr size_t kMostInOneRow = 320 / kGlyphWidth;
  size_t drawn = 0;
  while (drawn < text.size() &&
         origin + 4 * static_cast<int32_t>(drawn + 1) + 5 < static_cast<int32_t>(kScreenPixels)) {
    ++drawn;
  }
  if (drawn > kMostInOneRow) {
    DrawTextByPixel(text, destination, origin, glyph_store, background);
    return;
  }
  uint8_t run[320];
  const int32_t length = static_cast<int32_t>(drawn) * kGlyphWidth;
  for (int r = 0; r < kGlyphHeight; ++r) {
    const int32_t start = origin + 9 + 320 * r;
    if (background == Background::kKeep) destination.GetRun(start, run, length);
    for (size_t k = 0; k < drawn; ++k) {
      const uint8_t* glyph_row =
          glyph_store + GlyphSlotOffset(static_cast<uint8_t>(text[k])) + kGlyphWidth * r;
      for (int col = 0; col < kGlyphWidth; ++col) {
        uint8_t& pixel = run[k * kGlyphWidth + col];
        if (glyph_row[col] != 0) {
          pixel = kInkColour;
        } else if (background == Background::kBox) {
          pixel = kBoxColour;
        }
      }
    }
    destination.PutRun(start, run, length);
  }
}

}  // namespace

void BuildGlyphStore() {
  std::memset(GlyphStore, 0, kScreenPixels);
  for (int i = 1; i <= kMainGlyphs; ++i) {
    CopyGlyph(GlyphStore + GlyphSlotOffset(GlyphOrder[i]), BackBuffer,
              kMainCellsX + kGlyphWidth * (i - 1), kMainCellsY);
  }
  for (int i = 1; i <= kExtraGlyphs; ++i) {
    CopyGlyph(GlyphStore + GlyphSlotOffset(GlyphOrderExtra[i]), BackBuffer,
              kExtraCellsX + kGlyphWidth * (i - 1), kExtraCellsY);
  }
}

void CopyGlyph(uint8_t* slot, const uint8_t* source, int x, int y) {
  for (int r = 0; r < kGlyphHeight; ++r) {
    for (int col = 0; col < kGlyphWidth; ++col) {
      const int32_t offset = PixelOffset(x + col, y + r);
      const bool inside = offset >= 0 && offset < static_cast<int32_t>(kScreenPixels);
      slot[kGlyphWidth * r + col] = inside ? source[offset] : 0;
    }
  }
}

void DrawTextOver(std::string_view text, DrawTarget destination, int32_t origin,
                  const uint8_t* glyph_store) {
  DrawText(text, destination, origin, glyph_store, Background::kKeep);
}

void DrawTextBoxed(std::string_view text, DrawTarget destination, int32_t origin,
                   const uint8_t* glyph_store) {
  DrawText(text, destination, origin, glyph_store, Background::kBox);
}

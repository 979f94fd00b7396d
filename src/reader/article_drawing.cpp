#include "machine/vga.h"
#include "reader/reader_screen.h"
#include "reader/reader_state.h"
#include "reader/reader_vga.h"
#include "screen/mouse.h"

namespace {

constexpr uint32_t kLinesShown = 24;
constexpr uint32_t kColumns = 52;
constexpr uint8_t kFirstColourCode = 240;

bool IsColourCode(uint8_t byte) {
  return byte >= kFirstColourCode;
}

// Byte offset of glyph row r of character column c (1 to 52) of text row k.
uint32_t CellOffset(uint32_t k, uint32_t c, uint32_t r) {
  return (10 + 15 * k + r) * kPlaneRowBytes + 13 + c;
}

void FillCell(uint32_t k, uint32_t c, uint8_t value) {
  for (uint32_t r = 0; r < kGlyphRows; ++r) machine::PokeVideo(CellOffset(k, c, r), value);
}

// Every cell in colour 15 on colour 0. A line with too many colour codes to fill its 52
// columns from its 60 bytes leaves the remaining columns blank. The 52 cells of a glyph row
// lie side by side in the planes: each row goes in one write.
void DrawGlyphs(const uint8_t* text, uint32_t k) {
  SetPlaneWriteMask(0x0F);
  uint8_t rows[kGlyphRows][kColumns] = {};
  uint32_t column = 0;
  for (uint32_t i = 0; i < kLineTextBytes && column < kColumns; ++i) {
    if (IsColourCode(text[i])) continue;
    const uint8_t* glyph = ReaderFont + kGlyphRows * text[i];
    for (uint32_t r = 0; r < kGlyphRows; ++r) rows[r][column] = glyph[r];
    ++column;
  }
  for (uint32_t r = 0; r < kGlyphRows; ++r) {
    machine::PokeVideoBlock(CellOffset(k, 1, r), rows[r], kColumns);
  }
}

// A colour code selects the planes that its colour lacks; the cells after it are cleared in
// them, which leaves the ink in that colour.
void DrawColours(const uint8_t* text, uint32_t k) {
  uint8_t colour = 15;
  uint32_t column = 0;
  for (uint32_t i = 0; i < kLineTextBytes && column < kColumns; ++i) {
    if (IsColourCode(text[i])) {
      colour = static_cast<uint8_t>(255 - text[i]);
      SetPlaneWriteMask(static_cast<uint8_t>(colour + 8));
      continue;
    }
    ++column;
    if (colour < 15) FillCell(k, column, 0);
  }
}

}  // namespace

void DrawArticle() {
  MouseHide();
  if (BottomLine > LastLine) BottomLine = LastLine;
  if (BottomLine < 23) BottomLine = 23;
  for (uint32_t k = 0; k < kLinesShown; ++k) {
    uint32_t line = BottomLine - 23 + k;
    const uint8_t* text = ArticleLines + line * kLineSlotBytes + 1;
    DrawGlyphs(text, k);
    DrawColours(text, k);
  }
  UpdateThumb();
  MouseShow();
}

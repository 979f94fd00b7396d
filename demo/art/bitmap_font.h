// The bitmap fonts in their text form: a `size WxH` line, then for each glyph a line
// `glyph <code> <name>` and H rows of W characters, `#` ink and `.` background.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"

namespace art {

struct BitmapFont {
  int width = 0, height = 0;
  std::array<bool, 256> present{};
  // ink[code][row * width + column]
  std::array<std::vector<uint8_t>, 256> ink;

  bool Ink(uint8_t code, int column, int row) const {
    return present[code] && ink[code][row * width + column] != 0;
  }
};

bool ParseBitmapFont(std::string_view text, BitmapFont& font, std::string& error);
bool LoadBitmapFont(const std::string& path, BitmapFont& font, std::string& error);

// UTF-8 text with the German letters to code page 437, as the fonts are indexed.
std::string ToCp437(std::string_view utf8);

// The glyphs of a code-page-437 text side by side at `scale` pixels a font pixel, with
// `spacing` extra columns between characters: 1 for ink, 0 elsewhere.
Canvas RenderText(const BitmapFont& font, std::string_view cp437, int scale = 1, int spacing = 0);
int TextWidth(const BitmapFont& font, std::string_view cp437, int scale = 1, int spacing = 0);

// Writes `colour` where the text has ink, top-left at (x, y).
void DrawText(Canvas& canvas, const BitmapFont& font, int x, int y, std::string_view cp437,
              uint8_t colour, int scale = 1, int spacing = 0);

// A mask grown by `radius` pixels in every direction (square neighbourhood), for outlines.
Canvas Grow(const Canvas& mask, int radius);

}  // namespace art

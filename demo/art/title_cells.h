// Where the menu program cuts each title glyph out of the layout sheet: 79 cells in a row at
// y 19 and 8 more at y 9, 4x11 pixels each.
#pragma once
#include <cstdint>
#include <vector>

namespace art {

struct TitleCell {
  uint8_t code;  // code page 437
  int x, y;      // top-left on the sheet
};

const std::vector<TitleCell>& TitleCells();

}  // namespace art

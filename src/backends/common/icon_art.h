// The program's icon: a chunky yellow Z on a VGA-blue screen, drawn on a 16x16 grid like the
// magazine's own pixel art. Shown by the window and installed in the desktop's icon theme.
#pragma once
#include <cstdint>
#include <vector>

namespace backends {

// The icon at size x size pixels as RGBA, 4 bytes a pixel, row by row. Whole multiples of 16
// repeat every grid pixel; other sizes take each pixel's share of the grid (no blur beyond
// one pixel's edge).
std::vector<uint8_t> IconPixels(int size);

}  // namespace backends

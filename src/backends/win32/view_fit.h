// Where the emulated screen goes in the window, as the SDL window places it: the shape it had on
// a 4:3 monitor, centred with black bars, first scaled up by whole factors (sharp pixels), the
// rest of the way by GDI's HALFTONE filter; and the way back from a window position to a pixel.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "machine/display.h"

namespace win32 {

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// 320x200 and 720x400 filled a 4:3 tube too, with pixels taller than wide; without keep_aspect
// the pixels stay square.
Size DisplayedSize(Size mode, bool keep_aspect);
// The largest rectangle of the picture's shape inside the client area, centred.
Rect FitInto(Size picture, Size client);
// The picture scaled by whole factors (each axis on its own) no larger than the target, at least
// once.
Size SharpStage(Size picture, Size target);
// The screen pixel under a client position, the picture shown in `shown`; positions on the bars
// go to the nearest edge pixel.
Point ScreenPixelAt(Point client, Rect shown, Size mode);

// The DAC's 6-bit levels as 32-bit DIB pixels (0x00RRGGBB), v * 255 / 63 rounded, as the
// screenshots have them.
std::array<uint32_t, 256> DibColours(const std::array<uint8_t, 768>& dac);
// The image at the stage's size (whole multiples of its own) in DIB pixels, top row first.
void FillStage(const machine::DisplayImage& image, Size stage, std::vector<uint32_t>& pixels);

}  // namespace win32

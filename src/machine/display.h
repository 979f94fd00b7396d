// The screen as the display shows it, for screenshots and for backends that present it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace machine {

// One DAC entry number per pixel at the mode's own size, and the DAC's 256 entries (6 bits).
struct DisplayImage {
  int width = 0;                   // 320 (mode 13h), 640 (mode 12h) or 720 (text mode)
  int height = 0;                  // 200, 480 or 400
  std::vector<uint8_t> pixels;     // width * height entries, row by row
  std::array<uint8_t, 768> dac{};  // red, green, blue of each entry
  uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// What the display shows now: the frame buffer or planes through the attribute registers and
// the pixel mask; in text mode the console's characters, light grey on black.
DisplayImage RenderDisplay();
void RenderDisplay(DisplayImage& image);

// Grows whenever anything the display shows may have changed (memory, DAC, masks, attribute
// registers, mode, text): a backend can skip presenting a screen it has already shown.
uint64_t DisplayChangeCount();

// A rectangle of the screen, in pixels of the mode's own size.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// What the display shows differently since the last TakeDisplayChange: the rectangles that
// hold every pixel written to video memory, or the whole screen after a change of colours,
// registers, mode or text. Only the backend that presents takes it; the first take after power-on
// is whole, and a take that finds nothing is empty.
struct DisplayChange {
  static constexpr int kMaxRects = 8;
  bool whole = false;
  int count = 0;
  std::array<ScreenRect, kMaxRects> rects{};
  bool Empty() const { return !whole && count == 0; }
};
DisplayChange TakeDisplayChange();

}  // namespace machine

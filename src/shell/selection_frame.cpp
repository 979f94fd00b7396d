#include "shell/selection_frame.h"

#include "shell/draw_target.h"

uint8_t FramePhase;

namespace {

constexpr uint8_t kFirstFrameColour = 209;

struct FrameRect {
  int x0, y0, w;
};

FrameRect FrameOf(uint8_t selection, FrameMenu menu) {
  const int row = selection & 15;
  if (menu == FrameMenu::kMain) {
    return {selection > 16 ? 216 : 1, 16 * row + 25, 101};
  }
  return {113, 14 * row + 33, 93};
}

void Put(int x, int y, uint8_t colour) {
  DrawTarget::Screen().Put(PixelOffset(x, y), colour);
}

}  // namespace

void CycleFrame(uint8_t selection, FrameMenu menu) {
  const FrameRect f = FrameOf(selection, menu);
  FramePhase = static_cast<uint8_t>(FramePhase - 1);
  uint8_t c = FramePhase;
  // Each pixel takes the colour after its predecessor's, so the pattern moves along the drawing
  // order as the starting colour drops by one per call.
  auto next = [&c] {
    c = static_cast<uint8_t>((c + 1) & 15);
    return static_cast<uint8_t>(kFirstFrameColour + c);
  };
  for (int x = f.x0; x <= f.x0 + f.w; ++x) Put(x, f.y0, next());
  for (int y = f.y0 + 12; y >= f.y0 + 1; --y) Put(f.x0, y, next());
  for (int y = f.y0 + 1; y <= f.y0 + 12; ++y) Put(f.x0 + f.w, y, next());
  for (int x = f.x0 + f.w; x >= f.x0; --x) Put(x, f.y0 + 12, next());
}

void PaintFrame(uint8_t selection, uint8_t colour, FrameMenu menu) {
  const FrameRect f = FrameOf(selection, menu);
  for (int x = f.x0; x <= f.x0 + f.w; ++x) Put(x, f.y0, colour);
  for (int y = f.y0 + 1; y <= f.y0 + 12; ++y) {
    Put(f.x0, y, colour);
    Put(f.x0 + f.w, y, colour);
  }
  for (int x = f.x0; x <= f.x0 + f.w; ++x) Put(x, f.y0 + 12, colour);
}

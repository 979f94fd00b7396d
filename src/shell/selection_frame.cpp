#include "shell/selection_frame.h"

#include <cstring>

#include "shell/draw_target.h"

uint8_t FramePhase;

namespace {

constexpr uint8_t kFirstFrameColour = 209;
constexpr int kMostFrameWidth = 101;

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
  // The top and bottom edges are runs of pixels, each written in one go; the bottom edge is
  // drawn last (right to left), so it covers the sides' lowest pixels as before.
  uint8_t edge[kMostFrameWidth + 1];
  for (int i = 0; i <= f.w; ++i) edge[i] = next();
  DrawTarget::Screen().PutRun(PixelOffset(f.x0, f.y0), edge, f.w + 1);
  for (int y = f.y0 + 12; y >= f.y0 + 1; --y) Put(f.x0, y, next());
  for (int y = f.y0 + 1; y <= f.y0 + 12; ++y) Put(f.x0 + f.w, y, next());
  for (int i = f.w; i >= 0; --i) edge[i] = next();
  DrawTarget::Screen().PutRun(PixelOffset(f.x0, f.y0 + 12), edge, f.w + 1);
}

void PaintFrame(uint8_t selection, uint8_t colour, FrameMenu menu) {
  const FrameRect f = FrameOf(selection, menu);
  uint8_t edge[kMostFrameWidth + 1];
  std::memset(edge, colour, sizeof edge);
  DrawTarget::Screen().PutRun(PixelOffset(f.x0, f.y0), edge, f.w + 1);
  for (int y = f.y0 + 1; y <= f.y0 + 12; ++y) {
    Put(f.x0, y, colour);
    Put(f.x0 + f.w, y, colour);
  }
  DrawTarget::Screen().PutRun(PixelOffset(f.x0, f.y0 + 12), edge, f.w + 1);
}

/*
 * Turns text masks into display lettering: masks are cropped, enlarged, then painted onto a canvas
 * in layers. DrawLettering sends each layer through PaintMask from back to front, so later layers
 * cover earlier ones.
 */
#include "lettering.h"

#include <algorithm>

#include "bitmap_font.h"

namespace art {

Canvas CropMask(const Canvas& mask) {
  // The box starts inside out, so x1 is still -1 if no pixel has ink.
  int x0 = mask.width(), y0 = mask.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) {
      if (!mask.At(x, y)) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return Canvas(1, 1, 0);
  Canvas out(x1 - x0 + 1, y1 - y0 + 1, 0);
  out.Blit(mask, x0, y0, out.width(), out.height(), 0, 0);
  return out;
}

Canvas ScaleMask(const Canvas& mask, int sx, int sy) {
  Canvas out(mask.width() * sx, mask.height() * sy, 0);
  // Integer division repeats source pixels: with sx 3, columns 3..5 all read mask column 1.
  out.PaintAll([&](int x, int y) { return mask.At(x / sx, y / sy); });
  return out;
}

void PaintMask(Canvas& canvas, const Canvas& mask, int x, int y,
               const std::function<uint8_t(int, int)>& shade) {
  for (int j = 0; j < mask.height(); ++j) {
    for (int i = 0; i < mask.width(); ++i) {
      if (mask.At(i, j)) canvas.Set(x + i, y + j, shade(i, j));
    }
  }
}

void DrawLettering(Canvas& canvas, const Canvas& mask, int x, int y, const LetteringStyle& style) {
  const int r = style.outline_width;
  if (style.shadow_colour >= 0) {
    const Canvas grown = style.outline_colour >= 0 ? Grow(mask, r) : mask;
    // The grown mask has a margin of r, so its origin moves back by r to stay aligned with the
    // face.
    const int off = style.outline_colour >= 0 ? r : 0;
    const auto c = static_cast<uint8_t>(style.shadow_colour);
    PaintMask(canvas, grown, x - off + style.shadow_dx, y - off + style.shadow_dy,
              [c](int, int) { return c; });
  }
  if (style.outline_colour >= 0) {
    const auto c = static_cast<uint8_t>(style.outline_colour);
    PaintMask(canvas, Grow(mask, r), x - r, y - r, [c](int, int) { return c; });
  }
  PaintMask(canvas, mask, x, y, [&](int mx, int my) {
    // The first row and column ask At for coordinate -1, so it must accept positions outside the
    // mask.
    const bool edge = style.highlight_colour >= 0 && (!mask.At(mx, my - 1) || !mask.At(mx - 1, my));
    return edge ? static_cast<uint8_t>(style.highlight_colour) : style.face(mx, my);
  });
}

}  // namespace art

// Display lettering: text masks painted with gradients, outlines and drop shadows, the way
// the logos of the time were drawn.
#pragma once
#include <cstdint>
#include <functional>

#include "canvas.h"

namespace art {

// Crops a mask to the rows and columns that hold ink.
Canvas CropMask(const Canvas& mask);

// Stretches a mask by whole factors.
Canvas ScaleMask(const Canvas& mask, int sx, int sy);

// Paints shade(mx, my) wherever the mask has ink; (mx, my) are mask coordinates.
void PaintMask(Canvas& canvas, const Canvas& mask, int x, int y,
               const std::function<uint8_t(int, int)>& shade);

struct LetteringStyle {
  std::function<uint8_t(int, int)> face;  // colour of a face pixel at mask (mx, my)
  int outline_colour = -1;                // -1: no outline
  int outline_width = 1;
  int shadow_colour = -1;  // -1: no shadow
  int shadow_dx = 2, shadow_dy = 2;
  int highlight_colour = -1;  // top-left edge of the face
};

// Shadow, then outline, then the face with its highlight, mask top-left at (x, y).
void DrawLettering(Canvas& canvas, const Canvas& mask, int x, int y, const LetteringStyle& style);

}  // namespace art

/*
 * Rasterises lines, boxes, ellipses and polygons into a byte-per-pixel image. Rectangle fills go
 * through Paint, which clips once and then writes directly; the other shapes and Blit go through
 * Set, which tests each pixel. Ellipses and polygons take real coordinates and fill the pixels
 * whose centres, at +0.5, lie within the shape.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace art {

Canvas::Canvas(int width, int height, uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Canvas::Fill(uint8_t colour) {
  std::fill(pixels_.begin(), pixels_.end(), colour);
}

void Canvas::FillRect(int x, int y, int w, int h, uint8_t colour) {
  Paint(x, y, w, h, [colour](int, int) { return colour; });
}

void Canvas::FrameRect(int x, int y, int w, int h, uint8_t colour) {
  Bevel(x, y, w, h, colour, colour);
}

// Dark is drawn second but starts one pixel in, so the top-right and bottom-left corners stay
// light and the bottom-right one is dark.
void Canvas::Bevel(int x, int y, int w, int h, uint8_t light, uint8_t dark) {
  if (w <= 0 || h <= 0) return;
  HLine(x, x + w - 1, y, light);
  VLine(x, y, y + h - 1, light);
  HLine(x + 1, x + w - 1, y + h - 1, dark);
  VLine(x + w - 1, y + 1, y + h - 1, dark);
}

void Canvas::HLine(int x0, int x1, int y, uint8_t colour) {
  if (x0 > x1) std::swap(x0, x1);
  for (int x = x0; x <= x1; ++x) Set(x, y, colour);
}

void Canvas::VLine(int x, int y0, int y1, uint8_t colour) {
  if (y0 > y1) std::swap(y0, y1);
  for (int y = y0; y <= y1; ++y) Set(x, y, colour);
}

// Bresenham's line with both ends included; err decides whether x, y or both advance. From (0, 0)
// to (3, 1) it sets (0, 0), (1, 0), (2, 1), (3, 1).
void Canvas::Line(int x0, int y0, int x1, int y1, uint8_t colour) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    Set(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Canvas::FillCircle(double cx, double cy, double r, uint8_t colour) {
  FillEllipse(cx, cy, r, r, colour);
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, uint8_t colour) {
  if (rx <= 0 || ry <= 0) return;
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y) {
    const double t = (y + 0.5 - cy) / ry;
    if (t * t > 1) continue;
    const double half = rx * std::sqrt(1 - t * t);
    // Rounding picks the pixels whose centres lie in the span. For centre (2, 2) and radii 2, row
    // 0 has half = 1.32 and fills x 1..2.
    const int xa = static_cast<int>(std::ceil(cx - half - 0.5));
    const int xb = static_cast<int>(std::floor(cx + half - 0.5));
    for (int x = xa; x <= xb; ++x) Set(x, y, colour);
  }
}

// Even-odd scanline fill: the last corner joins the first, and where outlines overlap an even
// number of times a hole remains.
void Canvas::FillPolygon(std::span<const Point> corners, uint8_t colour) {
  if (corners.size() < 3) return;
  double top = corners[0].y, bottom = corners[0].y;
  for (const Point& p : corners) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  std::vector<double> crossings;
  for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
    const double sy = y + 0.5;
    crossings.clear();
    for (size_t i = 0; i < corners.size(); ++i) {
      const Point& a = corners[i];
      const Point& b = corners[(i + 1) % corners.size()];
      // Counting only one end of an edge keeps a corner on the scanline from being counted twice.
      // It also leaves out horizontal edges, which would divide by zero below.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
        crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const int xa = static_cast<int>(std::ceil(crossings[i] - 0.5));
      const int xb = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
      for (int x = xa; x <= xb; ++x) Set(x, y, colour);
    }
  }
}

// `shade` receives canvas coordinates, not offsets within the rectangle. The clipping here is what
// keeps the unchecked index in range.
void Canvas::Paint(int x, int y, int w, int h, const std::function<uint8_t(int, int)>& shade) {
  const int xa = std::max(x, 0), ya = std::max(y, 0);
  const int xb = std::min(x + w, width_), yb = std::min(y + h, height_);
  for (int py = ya; py < yb; ++py) {
    for (int px = xa; px < xb; ++px) pixels_[py * width_ + px] = shade(px, py);
  }
}

void Canvas::Blit(const Canvas& source, int sx, int sy, int w, int h, int dx, int dy,
                  int transparent) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      // At() gives 0 outside the source, so without this test the missing part would be painted in
      // colour 0.
      if (!source.Inside(sx + i, sy + j)) continue;
      const uint8_t c = source.At(sx + i, sy + j);
      if (c == transparent) continue;
      Set(dx + i, dy + j, c);
    }
  }
}

}  // namespace art

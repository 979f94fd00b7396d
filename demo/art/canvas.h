// An indexed image that the generators paint into: one byte a pixel, row by row.
// Every drawing call clips to the image, so a shape may stand partly outside it.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace art {

struct Point {
  double x = 0, y = 0;
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height, uint8_t fill = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& pixels() { return pixels_; }

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  uint8_t At(int x, int y) const { return Inside(x, y) ? pixels_[y * width_ + x] : 0; }
  void Set(int x, int y, uint8_t colour) {
    if (Inside(x, y)) pixels_[y * width_ + x] = colour;
  }

  void Fill(uint8_t colour);
  void FillRect(int x, int y, int w, int h, uint8_t colour);
  void FrameRect(int x, int y, int w, int h, uint8_t colour);
  // A raised (or, with the colours swapped, sunken) box edge one pixel wide.
  void Bevel(int x, int y, int w, int h, uint8_t light, uint8_t dark);
  void HLine(int x0, int x1, int y, uint8_t colour);
  void VLine(int x, int y0, int y1, uint8_t colour);
  void Line(int x0, int y0, int x1, int y1, uint8_t colour);
  void FillCircle(double cx, double cy, double r, uint8_t colour);
  void FillEllipse(double cx, double cy, double rx, double ry, uint8_t colour);
  void FillPolygon(std::span<const Point> corners, uint8_t colour);
  // Every pixel of the rectangle gets shade(x, y); the rectangle is clipped first.
  void Paint(int x, int y, int w, int h, const std::function<uint8_t(int, int)>& shade);
  void PaintAll(const std::function<uint8_t(int, int)>& shade) {
    Paint(0, 0, width_, height_, shade);
  }
  // Copies a w x h block of source at (sx, sy) to (dx, dy); source pixels equal to
  // `transparent` (when it is 0..255) are skipped.
  void Blit(const Canvas& source, int sx, int sy, int w, int h, int dx, int dy,
            int transparent = -1);

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace art

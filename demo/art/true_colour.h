// Scenes rendered in true colour and reduced to one 256-colour palette of their own, the way
// ray tracers and scanned photos reached the VGA.
#pragma once
#include <vector>

#include <string_view>

#include "bitmap_font.h"
#include "product.h"

namespace art {

struct Colour {
  double r = 0, g = 0, b = 0;  // 0..1
};

Colour Lerp(Colour a, Colour b, double t);
Colour Scale(Colour a, double k);
Colour Add(Colour a, Colour b);

class TrueColourImage {
 public:
  TrueColourImage(int width, int height)
      : width_(width), height_(height), pixels_(width * height) {}
  int width() const { return width_; }
  int height() const { return height_; }
  Colour At(int x, int y) const { return pixels_[y * width_ + x]; }
  void Set(int x, int y, Colour c) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[y * width_ + x] = c;
  }
  // Mixes `c` over the pixel by `alpha` (0..1).
  void Blend(int x, int y, Colour c, double alpha);

 private:
  int width_, height_;
  std::vector<Colour> pixels_;
};

// Writes `colour` where the text has ink, top-left at (x, y).
void DrawText(TrueColourImage& image, const BitmapFont& font, int x, int y, std::string_view cp437,
              Colour colour);

// The image as a BCL picture with the best 256 colours for it, dithered.
Product ReduceToBcl(const TrueColourImage& image);

}  // namespace art

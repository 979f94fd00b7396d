/*
 * Does the colour arithmetic and text painting for true-colour images and turns a finished image
 * into a paletted picture. The arithmetic does not clamp, so a sum may pass 1 until ReduceToBcl
 * limits it. ReduceToBcl snaps each channel to the DAC's 64 levels, lets kit::QuantizeRgba choose
 * the palette and the pixel indices, and stores both in a Product.
 */
#include "true_colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kit/quantize.h"

namespace art {

Colour Lerp(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Colour Scale(Colour a, double k) {
  return {a.r * k, a.g * k, a.b * k};
}
Colour Add(Colour a, Colour b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}

void TrueColourImage::Blend(int x, int y, Colour c, double alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Colour& p = pixels_[y * width_ + x];
  p = Lerp(p, c, std::clamp(alpha, 0.0, 1.0));
}

// Set drops pixels outside the image, so text may run over the edges.
void DrawText(TrueColourImage& image, const BitmapFont& font, int x, int y, std::string_view cp437,
              Colour colour) {
  const Canvas mask = RenderText(font, cp437);
  for (int j = 0; j < mask.height(); ++j) {
    for (int i = 0; i < mask.width(); ++i) {
      if (mask.At(i, j)) image.Set(x + i, y + j, colour);
    }
  }
}

Product ReduceToBcl(const TrueColourImage& image) {
  std::vector<uint8_t> rgba(static_cast<size_t>(image.width()) * image.height() * 4);
  // With v 0.5, lround(31.5) gives 32 and (8160 + 31) / 63 gives 130; the palette loop below turns
  // 130 back into 32.
  const auto level = [](double v) {
    // Snap to what the 6-bit DAC can show before choosing the palette.
    const int six = std::clamp(static_cast<int>(std::lround(v * 63)), 0, 63);
    return static_cast<uint8_t>((six * 255 + 31) / 63);
  };
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Colour c = image.At(x, y);
      uint8_t* p = &rgba[(static_cast<size_t>(y) * image.width() + x) * 4];
      p[0] = level(c.r), p[1] = level(c.g), p[2] = level(c.b), p[3] = 255;
    }
  }
  kit::IndexedImage indexed;
  std::string error;
  if (!kit::QuantizeRgba(image.width(), image.height(), rgba, 256, true, indexed, error)) {
    std::fprintf(stderr, "reducing the colours failed: %s\n", error.c_str());
    std::exit(1);
  }
  Product product;
  product.format = Format::kBcl;
  product.image = Canvas(image.width(), image.height(), 0);
  product.image.pixels() = indexed.pixels;
  // Narrows 8-bit values to the DAC's 0 to 63; 768 is 256 colours of three bytes.
  for (size_t i = 0; i < indexed.palette_rgb.size() && i < 768; ++i) {
    product.palette[i] = static_cast<uint8_t>((indexed.palette_rgb[i] * 63 + 127) / 255);
  }
  return product;
}

}  // namespace art

// P009.bcl, 220x140, from the readers' gallery: under water, light falling through the
// surface onto sand, weed, fish and bubbles.
#include <cmath>

#include "shading.h"
#include "true_colour.h"

namespace art {

namespace {

constexpr int kW = 220, kH = 140;

// Tests each pixel of a box around (x0, y0) in the fish's own units, where dir mirrors x so that
// the nose points to positive fx. The box reaches 2.6 sizes sideways to hold the tail, which ends
// at 2.4.
void Fish(TrueColourImage& img, double x0, double y0, double size, Colour body, bool left) {
  const double dir = left ? -1 : 1;
  for (int y = static_cast<int>(y0 - size); y <= y0 + size; ++y) {
    for (int x = static_cast<int>(x0 - 2.6 * size); x <= x0 + 2.6 * size; ++x) {
      const double fx = (x - x0) * dir / size, fy = (y - y0) / size;
      const bool in_body = (fx / 1.6) * (fx / 1.6) + fy * fy < 0.5;
      // The body ends near fx -1.13, so a tail starting at -1.0 joins it without a gap.
      const bool in_tail = fx < -1.0 && fx > -2.4 && std::abs(fy) < (-fx - 1.0) * 0.7;
      if (!in_body && !in_tail) continue;
      const double stripe = std::sin(fx * 5) > 0.6 ? 0.6 : 1.0;
      img.Set(x, y, Scale(body, (1.1 - fy * 0.5) * stripe));
    }
  }
  // The eye goes on last, or the body would paint over it.
  img.Set(static_cast<int>(x0 + dir * 0.7 * size), static_cast<int>(y0 - 0.2 * size), {0, 0, 0});
}

}  // namespace

Product Generate(Sources&) {
  TrueColourImage img(kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      Colour c = Lerp({0.1, 0.55, 0.7}, {0.0, 0.08, 0.2}, y / double(kH));
      // Shafts of light from the surface.
      const double shaft = std::pow(
          std::max(0.0, std::sin((x + y * 0.35) / 9.0) * std::sin((x + y * 0.35) / 23.0 + 1)), 3);
      // The shafts fade with depth: the factor is 0.6 at the surface and 0.3 at row 70. Negative
      // sine products were cut to 0 before cubing, so a shaft cannot darken the water.
      c = Add(c, Scale({0.3, 0.45, 0.4}, shaft * (1 - y / double(kH)) * 0.6));
      img.Set(x, y, c);
    }
  }
  // The sand, with the light's ripples on it.
  for (int x = 0; x < kW; ++x) {
    // FractalNoise stays below 1, so the sand's edge lies between rows 106 and 121.
    const int top =
        112 + static_cast<int>(6 * std::sin(x / 30.0) + 4 * FractalNoise(x / 15.0, 0, 2, 3));
    for (int y = top; y < kH; ++y) {
      const double caustic = std::abs(std::sin(x / 5.0 + std::sin(y / 3.0) * 2)) > 0.92 ? 0.2 : 0;
      const double grain = Hash(x, y, 4) * 0.1;
      img.Set(x, y,
              Add(Lerp({0.75, 0.68, 0.45}, {0.35, 0.3, 0.22}, (y - top) / 30.0),
                  {caustic + grain, caustic + grain, caustic * 0.6}));
    }
  }
  // Weed.
  for (int s = 0; s < 9; ++s) {
    // The remainders vary spacing and height without random numbers: s = 2 gives root 68 and
    // height 66.
    const double root = 10 + s * 24 + (s % 3) * 5, height = 40 + (s * 13) % 35;
    for (int k = 0; k < height; ++k) {
      const double x = root + 4 * std::sin(k / 8.0 + s);
      const Colour green = Lerp({0.1, 0.45, 0.15}, {0.3, 0.7, 0.25}, k / height);
      img.Set(static_cast<int>(x), static_cast<int>(120 - k), green);
      img.Set(static_cast<int>(x) + 1, static_cast<int>(120 - k), Scale(green, 0.7));
    }
  }
  // Drawn after the weed, so the fish swim in front of it.
  Fish(img, 60, 50, 7, {1.0, 0.55, 0.1}, false);
  Fish(img, 150, 72, 9, {1.0, 0.9, 0.2}, true);
  Fish(img, 110, 36, 4, {0.9, 0.3, 0.5}, true);
  Fish(img, 180, 30, 4, {0.9, 0.3, 0.5}, true);
  // Bubbles rising.
  Random random(9);
  for (int b = 0; b < 14; ++b) {
    const double bx = 40 + random.Below(30) + (b % 2) * 110, by = 10 + random.Below(100);
    const double r = 1 + random.Unit() * 2.5;
    for (int y = static_cast<int>(by - r - 1); y <= by + r + 1; ++y) {
      for (int x = static_cast<int>(bx - r - 1); x <= bx + r + 1; ++x) {
        const double d = std::hypot(x - bx, y - by);
        // Only a ring one pixel thick is blended, so the water shows through the middle.
        if (d < r && d > r - 1) img.Blend(x, y, {0.8, 0.95, 1.0}, 0.7);
      }
    }
    img.Set(static_cast<int>(bx - r / 2), static_cast<int>(by - r / 2), {1, 1, 1});
  }
  return ReduceToBcl(img);
}

}  // namespace art

// P010.bcl, 201x120 (an odd width), from the readers' gallery: a castle on its hill on a
// summer afternoon.
#include <cmath>

#include "shading.h"
#include "true_colour.h"

namespace art {

namespace {

constexpr int kW = 201, kH = 120;

// Courses are five rows high with a joint on rows divisible by 5. Upright joints come every eight
// columns and move by four in every other course: row 2 has them at x = 0, 8, 16, row 7 at x = 4,
// 12, 20. Picture coordinates drive the pattern, so it runs on across neighbouring walls.
Colour Stone(int x, int y, double light) {
  const bool joint = (y % 5 == 0) || ((x + (y / 5 % 2) * 4) % 8 == 0);
  const double n = 0.85 + 0.25 * FractalNoise(x / 3.0, y / 3.0, 2, 15);
  const Colour base = Scale({0.68, 0.64, 0.58}, n * light);
  return joint ? Scale(base, 0.72) : base;
}

// Column x1 and row `bottom` are left out. Merlons stand four rows above `top`, three columns wide
// with gaps of three, counted from x0.
void Wall(TrueColourImage& img, int x0, int x1, int top, int bottom, double light, bool merlons) {
  for (int y = top; y < bottom; ++y) {
    for (int x = x0; x < x1; ++x) img.Set(x, y, Stone(x, y, light));
  }
  if (!merlons) return;
  for (int x = x0; x < x1; ++x) {
    if ((x - x0) % 6 < 3) {
      for (int y = top - 4; y < top; ++y) img.Set(x, y, Stone(x, y, light));
    }
  }
}

void Roof(TrueColourImage& img, int x0, int x1, int base, int height) {
  const double mid = (x0 + x1) / 2.0, half = (x1 - x0) / 2.0 + 2;
  for (int y = base - height; y < base; ++y) {
    // The half width grows from 0 at the tip. The extra 2 in `half` makes the eaves overhang: for
    // columns 56 to 72 and height 16, the last row reaches 9.4 columns either side of 64, from 54
    // to 73.
    const double w = half * (y - (base - height)) / height;
    for (int x = static_cast<int>(mid - w); x <= mid + w; ++x) {
      const double shade = x < mid ? 1.0 : 0.7;
      const bool tile = (y % 3 == 0);
      img.Set(x, y, Scale({0.75, 0.18, 0.12}, shade * (tile ? 0.8 : 1.0)));
    }
  }
  // The flag.
  const int top = base - height;
  for (int y = top - 8; y < top; ++y) img.Set(static_cast<int>(mid), y, {0.2, 0.15, 0.1});
  for (int y = top - 8; y < top - 4; ++y) {
    for (int x = static_cast<int>(mid) + 1; x < mid + 7; ++x) {
      img.Set(x, y + static_cast<int>(std::sin(x * 0.8) * 0.8), {0.95, 0.85, 0.1});
    }
  }
}

void Window(TrueColourImage& img, int x, int y) {
  for (int j = 0; j < 5; ++j) {
    for (int i = 0; i < 2; ++i) img.Set(x + i, y + j, {0.08, 0.06, 0.06});
  }
}

}  // namespace

Product Generate(Sources&) {
  TrueColourImage img(kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      Colour c = Lerp({0.25, 0.45, 0.85}, {0.7, 0.82, 0.95}, y / 80.0);
      const double cloud = FractalNoise(x / 28.0, y / 9.0, 4, 33);
      // The comparison counts as 0 or 1 and keeps clouds out of rows 60 and below. Noise under
      // 0.55 leaves clear sky; 0.7 gives 45 percent white.
      c = Lerp(c, {1, 1, 1}, std::clamp((cloud - 0.55) * 3, 0.0, 0.9) * (y < 60));
      img.Set(x, y, c);
    }
  }
  // Hills: a far blue one, and the castle's green hill.
  for (int x = 0; x < kW; ++x) {
    // In each column the far hill goes in first and the green one over it, from its own crest down
    // to the bottom edge.
    const int far =
        70 + static_cast<int>(8 * std::sin(x / 25.0) + 6 * FractalNoise(x / 12.0, 0, 3, 5));
    for (int y = far; y < kH; ++y) img.Set(x, y, {0.35, 0.5, 0.6});
    // A bell curve with its crest at row 52 in column 100, under the castle; 55 columns to either
    // side it has dropped to about row 68.
    const double hump = 78 - 26 * std::exp(-std::pow((x - 100) / 55.0, 2));
    for (int y = static_cast<int>(hump); y < kH; ++y) {
      const double grass = 0.8 + 0.3 * FractalNoise(x / 4.0, y / 4.0, 2, 8);
      img.Set(x, y, Scale({0.3, 0.58, 0.2}, grass * (1 - (y - hump) / 200.0)));
    }
  }
  // The castle: curtain wall, keep, two towers, a gate.
  Wall(img, 66, 136, 44, 60, 1.0, true);
  // The keep follows the curtain wall because it has to cover the wall's middle and its merlons.
  Wall(img, 88, 112, 22, 50, 0.95, true);
  Wall(img, 56, 72, 32, 62, 1.05, false);
  Wall(img, 130, 146, 30, 62, 0.8, false);
  Roof(img, 56, 72, 32, 16);
  Roof(img, 130, 146, 30, 16);
  // Base 18 is the keep's top, 22, less the four rows of merlons, so this roof rests on the
  // battlements. The tower roofs start right at the wall top, as those walls have none.
  Roof(img, 88, 112, 18, 14);
  for (int y = 50; y < 60; ++y) {
    for (int x = 96; x < 105; ++x) {
      // From row 53 down the vertical part is 0, which leaves straight sides from x = 96 to 104.
      // Above that the circle rounds the arch: row 50 keeps only 97 to 103.
      if (std::hypot(x - 100, std::max(0, 53 - y)) < 5) img.Set(x, y, {0.1, 0.07, 0.05});
    }
  }
  Window(img, 63, 40);
  Window(img, 137, 38);
  Window(img, 94, 30);
  Window(img, 104, 30);
  Window(img, 99, 38);
  // The path up to the gate.
  for (int y = 60; y < kH; ++y) {
    // Starts at column 100, in line with the gate, just where the curtain wall ends. The path
    // drifts right and widens from 2 to about 9 columns either side, which makes it seem to come
    // closer.
    const double cx = 100 + (y - 60) * 0.6 + 6 * std::sin((y - 60) / 14.0);
    const double half = 2 + (y - 60) / 8.0;
    for (int x = static_cast<int>(cx - half); x <= cx + half; ++x) img.Set(x, y, {0.7, 0.62, 0.45});
  }
  return ReduceToBcl(img);
}

}  // namespace art

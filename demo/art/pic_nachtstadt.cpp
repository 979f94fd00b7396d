// P000.bcl, 320x200, the picture of the month: a city at night under a full moon, mirrored
// in the river.
#include <cmath>

#include "bitmap_font.h"
#include "shading.h"
#include "true_colour.h"

namespace art {

namespace {

constexpr int kW = 320, kH = 200, kShore = 152;

// Lays down the gradient with clouds and halo, then adds stars, then paints the moon, which must
// come last to cover the stars behind it.
void PaintSky(TrueColourImage& img) {
  const double mx = 246, my = 46, mr = 20;
  for (int y = 0; y < kShore; ++y) {
    for (int x = 0; x < kW; ++x) {
      const double t = y / double(kShore);
      Colour c = Lerp({0.01, 0.01, 0.07}, {0.22, 0.09, 0.28}, std::pow(t, 1.6));
      const double cloud = FractalNoise(x / 70.0, y / 18.0, 4, 11);
      c = Lerp(c, {0.16, 0.12, 0.26}, std::max(0.0, cloud - 0.55) * 1.4);
      const double d = std::hypot(x - mx, y - my);
      // The comparison switches the halo off inside the disc, where the exponential would rise
      // above 1. Outside it fades to about a third after 22 pixels.
      c = Add(c, Scale({0.5, 0.5, 0.42}, 0.5 * std::exp(-(d - mr) / 22.0) * (d > mr)));
      img.Set(x, y, c);
    }
  }
  Random random(1995);
  for (int i = 0; i < 260; ++i) {
    const int x = random.Below(kW), y = random.Below(110);
    // Multiplying two draws makes faint stars far more common than bright ones.
    const double b = 0.3 + 0.7 * random.Unit() * random.Unit();
    img.Set(x, y, Add(img.At(x, y), {b, b, b * 0.9}));
  }
  // The moon, with its seas.
  for (int y = static_cast<int>(my - mr); y <= my + mr; ++y) {
    for (int x = static_cast<int>(mx - mr); x <= mx + mr; ++x) {
      const double dx = x + 0.5 - mx, dy = y + 0.5 - my, d = std::hypot(dx, dy);
      // Besides cutting the disc round, this keeps the square root below from getting a negative
      // argument.
      if (d > mr) continue;
      const double sea = FractalNoise(x / 9.0, y / 9.0, 3, 5);
      const double limb = std::sqrt(1 - (d / mr) * (d / mr));
      const double k = (0.75 + 0.25 * limb) * (sea > 0.55 ? 0.78 : 1.0);
      img.Set(x, y, Scale({1.0, 0.97, 0.84}, k));
    }
  }
}

struct Building {
  int x0, x1, top;
};

// The far layer is finished before the front one covers it. All houses share one random sequence,
// so one draw more or less changes everything painted after it.
void PaintCity(TrueColourImage& img) {
  Random random(7);
  // Two rows of houses: a far, hazy one and the lit front.
  for (int layer = 0; layer < 2; ++layer) {
    const Colour wall = layer == 0 ? Colour{0.1, 0.08, 0.19} : Colour{0.02, 0.015, 0.04};
    // Starts at or left of the edge so that the first house can be cut off by it. Columns below 0,
    // and beyond the right edge for the last house, are therefore passed to Set.
    int x = -random.Below(10);
    while (x < kW) {
      const int w = 12 + random.Below(layer == 0 ? 20 : 26);
      const int h = (layer == 0 ? 40 : 22) + random.Below(layer == 0 ? 60 : 62);
      const Building b{x, x + w, kShore - h};
      for (int y = b.top; y < kShore; ++y) {
        for (int px = b.x0; px < b.x1; ++px) img.Set(px, y, wall);
      }
      if (layer == 0) {
        for (int wy = b.top + 3; wy < kShore - 3; wy += 5) {
          for (int wx = b.x0 + 2; wx + 1 < b.x1; wx += 4) {
            if (random.Unit() < 0.12) img.Set(wx, wy, {0.45, 0.38, 0.25});
          }
        }
      } else {
        for (int wy = b.top + 4; wy < kShore - 4; wy += 6) {
          for (int wx = b.x0 + 2; wx + 2 < b.x1; wx += 5) {
            if (random.Unit() < 0.58) continue;
            const Colour lamp =
                random.Unit() < 0.8 ? Colour{0.95, 0.8, 0.35} : Colour{0.6, 0.8, 0.95};
            // The three steps touch (0,0), (1,0) and (0,1), an L of three pixels whose corner has
            // full brightness and the others 0.8.
            for (int k = 0; k < 3; ++k)
              img.Set(wx + k % 2, wy + k / 2, Scale(lamp, 0.8 + 0.2 * (k == 0)));
          }
        }
        if (random.Unit() < 0.3) {  // an antenna with its warning light
          const int ax = (b.x0 + b.x1) / 2;
          for (int y = b.top - 8; y < b.top; ++y) img.Set(ax, y, wall);
          img.Set(ax, b.top - 9, {1.0, 0.15, 0.1});
        }
      }
      // Far houses stand wall to wall, while the front row may leave narrow gaps through which
      // they show.
      x += w + (layer == 0 ? 0 : random.Below(3));
    }
  }
  // The television tower.
  const int tx = 96;
  for (int y = 38; y < kShore; ++y) {
    // The shaft is five columns wide down to row 120 and then flares, reaching 13 columns at row
    // 151.
    const int half = y > 120 ? 3 + (y - 120) / 8 : 2;
    for (int x = tx - half; x <= tx + half; ++x) img.Set(x, y, {0.03, 0.02, 0.06});
  }
  for (int y = 46; y <= 62; ++y) {
    for (int x = tx - 9; x <= tx + 9; ++x) {
      const double d = std::hypot(x - tx, (y - 54) * 1.05);
      if (d <= 8.5)
        img.Set(x, y, Lerp({0.05, 0.04, 0.1}, {0.25, 0.2, 0.35}, std::max(0.0, (x - tx) / 9.0)));
    }
  }
  for (int x = tx - 7; x <= tx + 7; x += 2) img.Set(x, 55, {0.95, 0.85, 0.5});
  for (int y = 14; y < 46; ++y) img.Set(tx, y, {0.06, 0.05, 0.1});
  img.Set(tx, 13, {1.0, 0.1, 0.1});
  // This light sits on the mast itself, so it has to follow the loop that draws the mast.
  img.Set(tx, 30, {1.0, 0.1, 0.1});
}

// Mirrors the finished sky and city, so it must run after both. It reads only rows above the shore
// and writes only from the shore down, so it never picks up its own output.
void PaintRiver(TrueColourImage& img) {
  for (int y = kShore; y < kH; ++y) {
    const int depth = y - kShore;
    for (int x = 0; x < kW; ++x) {
      // The sideways shift grows from one column at the shore to almost five at the bottom, as
      // nearer waves look larger.
      const double ripple = std::sin(y * 1.7 + std::sin(x / 13.0) * 2) * (1 + depth / 12.0);
      const int sx = std::clamp(static_cast<int>(x + ripple), 0, kW - 1);
      // Two rows are passed for each water row, which squeezes the reflection to half its height.
      // The bottom row, depth 47, reads row 57; nothing above that is mirrored.
      const int sy = std::clamp(kShore - 1 - depth * 2, 0, kShore - 1);
      Colour c = Scale(img.At(sx, sy), 0.55 - depth / 200.0);
      c = Add(c, {0.0, 0.01, 0.04});
      img.Set(x, y, c);
    }
  }
  // The moon's path on the water.
  Random random(8);
  // Glints on every second row, wider towards the viewer. Column 246 repeats the moon's mx from
  // PaintSky and must move along with it.
  for (int y = kShore + 2; y < kH; y += 2) {
    const int half = 3 + (y - kShore) / 3;
    const int w = random.Below(half) + 2;
    const int x0 = 246 - w + random.Below(5) - 2;
    for (int x = x0; x < x0 + 2 * w; ++x) img.Blend(x, y, {0.95, 0.92, 0.75}, 0.65);
  }
  // Drawn last, since both the reflection and the houses' lower edge meet at this row.
  for (int x = 0; x < kW; ++x) img.Set(x, kShore, {0.05, 0.04, 0.08});
}

}  // namespace

// Each painter builds on the pixels left by the one before, so the order of the three calls is
// fixed. The caption follows the river, which would otherwise paint over it.
Product Generate(Sources& sources) {
  TrueColourImage img(kW, kH);
  PaintSky(img);
  PaintCity(img);
  PaintRiver(img);
  const BitmapFont& font = sources.ReaderFont();
  const std::string caption = ToCp437("Bild des Monats: Nachtstadt");
  // A black copy one pixel to the right and below goes first and becomes the shadow of the light
  // text.
  DrawText(img, font, 9, 185, caption, {0.0, 0.0, 0.0});
  DrawText(img, font, 8, 184, caption, {0.85, 0.85, 0.95});
  return ReduceToBcl(img);
}

}  // namespace art

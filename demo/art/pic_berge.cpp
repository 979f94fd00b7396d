// P006.bcl, 320x180, from the readers' gallery: mountain ranges at sunrise, each ridge paler
// with distance, mist in the valleys.
#include <cmath>
#include <vector>

#include "shading.h"
#include "true_colour.h"

namespace art {

namespace {

constexpr int kW = 320, kH = 180;

// A ridge line by midpoint displacement: height (in rows from the top) per column.
std::vector<double> Ridge(double base, double roughness, uint32_t seed) {
  std::vector<double> h(kW + 1, base);
  Random random(seed);
  int step = 256;
  double amplitude = roughness;
  h[0] = base + (random.Unit() - 0.5) * amplitude;
  h[256] = base + (random.Unit() - 0.5) * amplitude;
  h[kW] = base + (random.Unit() - 0.5) * amplitude;
  for (int x = 256; x < kW; ++x) h[x] = h[256] + (h[kW] - h[256]) * (x - 256) / 64.0;
  while (step > 1) {
    for (int x = step / 2; x < kW; x += step) {
      const int a = x - step / 2, b = std::min(x + step / 2, kW);
      h[x] = (h[a] + h[b]) / 2 + (random.Unit() - 0.5) * amplitude;
    }
    step /= 2;
    amplitude *= 0.55;
  }
  return h;
}

}  // namespace

Product Generate(Sources&) {
  TrueColourImage img(kW, kH);
  const double sun_x = 210, sun_y = 62;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const double t = y / 100.0;
      Colour c = Lerp({0.18, 0.28, 0.6}, {0.98, 0.62, 0.35}, std::clamp(t, 0.0, 1.0));
      const double d = std::hypot(x - sun_x, y - sun_y);
      c = Add(c, Scale({1.0, 0.8, 0.5}, 0.6 * std::exp(-d / 40.0)));
      if (d < 11) c = {1.0, 0.97, 0.85};
      img.Set(x, y, c);
    }
  }
  struct Layer {
    double base, rough;
    Colour colour;
    double snow;
  };
  const Layer layers[5] = {{72, 80, {0.55, 0.5, 0.7}, 86},
                           {96, 50, {0.42, 0.38, 0.56}, -1},
                           {116, 40, {0.26, 0.27, 0.4}, -1},
                           {138, 34, {0.12, 0.2, 0.16}, -1},
                           {160, 26, {0.05, 0.1, 0.06}, -1}};
  for (int l = 0; l < 5; ++l) {
    const std::vector<double> ridge = Ridge(layers[l].base, layers[l].rough, 60 + l);
    for (int x = 0; x < kW; ++x) {
      for (int y = std::max(0, static_cast<int>(ridge[x])); y < kH; ++y) {
        const double depth = (y - ridge[x]) / 40.0;
        // Light from the sun's side on slopes that face it, judged over a few columns.
        const double slope = ridge[std::min(x + 3, kW)] - ridge[std::max(x - 3, 0)];
        const double rock = 0.9 + 0.2 * FractalNoise(x / 7.0, y / 3.0, 3, 30 + l);
        Colour c = Scale(layers[l].colour, rock * (1.0 + std::clamp(-slope * 0.04, -0.3, 0.3)));
        const double snowline = layers[l].snow + 8 * FractalNoise(x / 9.0, y / 5.0, 3, 9);
        if (layers[l].snow > 0 && y < snowline && y - ridge[x] < 14) {
          c = Scale({0.96, 0.9, 0.95}, 0.85 + 0.25 * std::clamp(-slope * 0.05, -0.4, 0.4));
        }
        // Mist gathers at the foot of each ridge.
        c = Lerp(c, {0.85, 0.7, 0.65}, std::clamp(depth, 0.0, 1.0) * 0.35 * (1 - l / 5.0));
        img.Set(x, y, c);
      }
    }
  }
  // Birds.
  for (int b = 0; b < 4; ++b) {
    const int bx = 60 + 17 * b + (b % 2) * 5, by = 40 + 6 * (b % 3);
    for (int k = -3; k <= 3; ++k)
      img.Set(bx + k, by + std::abs(k) / 2 - (std::abs(k) == 3), {0.1, 0.08, 0.15});
  }
  return ReduceToBcl(img);
}

}  // namespace art

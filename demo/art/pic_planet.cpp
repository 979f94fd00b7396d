// P007.bcl, 280x200, from the readers' gallery: a ringed gas giant and its moon in a nebula.
#include <cmath>

#include "shading.h"
#include "true_colour.h"

namespace art {

namespace {

constexpr int kW = 280, kH = 200;
constexpr double kCx = 132, kCy = 108, kR = 62;
constexpr double kTilt = 0.32;  // how flat the rings look

// Stripes come from a sine of the latitude, with noise bending their edges. Both branches give `b`
// at v = 0, so the two blends meet without a seam.
Colour Bands(double latitude, double longitude) {
  const double turbulence = FractalNoise(longitude * 3, latitude * 9, 4, 21) * 1.4;
  const double v = std::sin(latitude * 14 + turbulence * 2.5);
  const Colour a{0.85, 0.62, 0.38}, b{0.98, 0.9, 0.75}, c{0.55, 0.32, 0.2};
  return v > 0 ? Lerp(b, a, v) : Lerp(b, c, -v);
}

// Ring opacity and colour at a distance from the centre, in planet radii.
double RingDensity(double r) {
  // Seen in pixels, the rings reach from about 81 to 133 from the centre, clear of the planet's
  // edge at 62.
  if (r < 1.3 || r > 2.15) return 0;
  if (r > 1.78 && r < 1.84) return 0.05;  // the gap
  // The two sines multiply to fine ringlets of uneven strength, with opacity between 0.2 and 0.9.
  return 0.55 + 0.35 * std::sin(r * 40) * std::sin(r * 13);
}

}  // namespace

Product Generate(Sources&) {
  TrueColourImage img(kW, kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const double n = FractalNoise(x / 60.0, y / 60.0, 5, 71);
      const double m = FractalNoise(x / 35.0 + 10, y / 35.0, 4, 72);
      // Noise below 0.35 leaves black space, and squaring the rest gives the nebula soft edges.
      Colour c = Scale({0.35, 0.08, 0.4}, std::pow(std::max(0.0, n - 0.35) * 1.6, 2));
      c = Add(c, Scale({0.05, 0.18, 0.4}, std::pow(std::max(0.0, m - 0.4) * 1.6, 2)));
      img.Set(x, y, c);
    }
  }
  Random random(77);
  for (int i = 0; i < 350; ++i) {
    const int x = random.Below(kW), y = random.Below(kH);
    // The cube keeps most stars faint: a draw of 0.5 gives only 0.34.
    const double b = 0.25 + 0.75 * std::pow(random.Unit(), 3);
    img.Set(x, y, Add(img.At(x, y), {b, b, b}));
  }
  // The vector is very nearly of length 1, so the dot products below can serve directly as
  // brightness. Planet and moon share it and show matching phases.
  const double lx = -0.6, ly = -0.45, lz = 0.66;  // light from the upper left
  // Runs twice, for the half behind the planet before it is painted and for the half in front
  // afterwards. Dividing by kTilt undoes the flattening: 20 rows below the centre count as 62.5,
  // about one radius, which is still inside the inner edge.
  const auto ring = [&](int x, int y, bool front) {
    const double dx = x + 0.5 - kCx, dy = (y + 0.5 - kCy) / kTilt;
    if ((dy > 0) != front) return;
    const double r = std::hypot(dx, dy) / kR;
    const double density = RingDensity(r);
    if (density <= 0) return;
    const Colour colour = Lerp({0.75, 0.65, 0.5}, {0.95, 0.88, 0.72}, std::sin(r * 23) * 0.5 + 0.5);
    img.Blend(x, y, colour, density);
  };
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) ring(x, y, false);
  }
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const double nx = (x + 0.5 - kCx) / kR, ny = (y + 0.5 - kCy) / kR;
      const double d2 = nx * nx + ny * ny;
      if (d2 > 1) {
        // A thin blue glow just outside the disc, strongest at the rim and present only towards
        // the upper left, where the light comes from.
        if (d2 < 1.08) img.Blend(x, y, {0.5, 0.6, 0.9}, (1.08 - d2) * 3 * std::max(0.0, -nx - ny));
        continue;
      }
      const double nz = std::sqrt(1 - d2);
      const double lit = std::max(0.0, nx * lx + ny * ly + nz * lz);
      // Mixing a little nx into the latitude tilts the bands by about 7 degrees. The two weights
      // keep the sum below 1 across the disc, as asin requires.
      const Colour surface = Bands(std::asin(ny * 0.98 + nx * 0.12), std::atan2(nx, nz));
      Colour c = Scale(surface, 0.04 + 0.96 * std::pow(lit, 0.8));
      // Adds haze where the surface turns away from the viewer: nothing at the centre, where nz is
      // 1, and most at the lit rim.
      c = Add(c, Scale({0.3, 0.35, 0.6}, std::pow(1 - nz, 3) * lit));
      img.Set(x, y, c);
    }
  }
  // Only now may the front half of the rings go in, as it has to cross the planet's face.
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) ring(x, y, true);
  }
  // The moon.
  const double mx = 238, my = 38, mr = 13;
  for (int y = static_cast<int>(my - mr); y <= my + mr; ++y) {
    for (int x = static_cast<int>(mx - mr); x <= mx + mr; ++x) {
      const double nx = (x + 0.5 - mx) / mr, ny = (y + 0.5 - my) / mr, d2 = nx * nx + ny * ny;
      if (d2 > 1) continue;
      const double lit = std::max(0.0, nx * lx + ny * ly + std::sqrt(1 - d2) * lz);
      const double crater = FractalNoise(x / 4.0, y / 4.0, 3, 73);
      // The 0.03 leaves the night side just visible, and the noise mottles the surface.
      img.Set(x, y, Scale({0.7, 0.68, 0.72}, (0.03 + lit) * (0.75 + 0.35 * crater)));
    }
  }
  return ReduceToBcl(img);
}

}  // namespace art

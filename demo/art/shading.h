// Ordered dithering and deterministic noise: the tools of a VGA painter with few colours.
#pragma once
#include <cstdint>

namespace art {

// The 8x8 Bayer threshold of a pixel, in [0, 1).
double Bayer(int x, int y);

// A colour of the ramp first..first+steps-1 for a shade t in [0, 1], ordered-dithered
// so that in-between shades become a pattern of the two nearest entries.
uint8_t DitherRamp(int first, int steps, double t, int x, int y);

// Two colours mixed by t in [0, 1] with the ordered pattern.
uint8_t DitherPick(uint8_t a, uint8_t b, double t, int x, int y);

// Deterministic pseudo-random numbers of a grid point and a seed, in [0, 1).
double Hash(int x, int y, uint32_t seed);
// Smooth value noise, about one feature per unit, in [0, 1).
double ValueNoise(double x, double y, uint32_t seed);
// Several octaves of value noise, in [0, 1).
double FractalNoise(double x, double y, int octaves, uint32_t seed);

// A small random generator for scattering stars, windows and bubbles.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t Next();
  double Unit() { return (Next() >> 8) / 16777216.0; }  // [0, 1)
  int Below(int n) { return static_cast<int>(Unit() * n); }

 private:
  uint32_t state_;
};

}  // namespace art

namespace art {
// A colour of an arbitrary list of entries for a shade t in [0, 1], ordered-dithered
// between neighbours of the list.
uint8_t DitherList(const uint8_t* entries, int count, double t, int x, int y);
}  // namespace art

/*
 * Supplies ordered dithering and repeatable noise for the generators. The dither functions compare
 * a value with Bayer's threshold at the pixel, so the same input gives the same pattern.
 * FractalNoise sums layers of ValueNoise, which blends Hash values at grid corners.
 */
#include "shading.h"

#include <algorithm>
#include <cmath>

namespace art {

double Bayer(int x, int y) {
  static const int kMatrix[8][8] = {
      {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
      {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
      {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
      {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};
  // Thresholds run from 1/128 to 127/128, so t = 0 never passes and t = 1 does everywhere.
  return (kMatrix[y & 7][x & 7] + 0.5) / 64.0;
}

uint8_t DitherRamp(int first, int steps, double t, int x, int y) {
  const double pos = std::clamp(t, 0.0, 1.0) * (steps - 1);
  int k = static_cast<int>(std::floor(pos));
  // With 8 steps and t = 0.5, pos is 3.5: half the pixels take step 3, half step 4.
  if (pos - k > Bayer(x, y)) ++k;
  return static_cast<uint8_t>(first + std::clamp(k, 0, steps - 1));
}

uint8_t DitherPick(uint8_t a, uint8_t b, double t, int x, int y) {
  return t > Bayer(x, y) ? b : a;
}

double Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // 24 bits over 2^24 give 0 up to but not including 1.
  return (h & 0xFFFFFF) / 16777216.0;
}

double ValueNoise(double x, double y, uint32_t seed) {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const double fx = x - xi, fy = y - yi;
  // The curve is flat at both ends, which hides the grid lines.
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
  const double c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double FractalNoise(double x, double y, int octaves, uint32_t seed) {
  double sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave has its own seed, so layers do not repeat each other.
    sum += ValueNoise(x, y, seed + o * 101) * weight;
    total += weight;
    weight *= 0.5;
    x *= 2;
    y *= 2;
  }
  return sum / total;
}

// A state of 0 would stay 0 for good, so the seed must not be 0.
uint32_t Random::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

}  // namespace art

namespace art {
uint8_t DitherList(const uint8_t* entries, int count, double t, int x, int y) {
  // First entry 0 makes the ramp's result an index into the list; count must be at least 1.
  return entries[DitherRamp(0, count, t, x, y)];
}
}  // namespace art

/*
 * Builds a 256-entry colour table in 6-bit levels. Colours stay doubles while Mix and Hsv work on
 * them and become whole levels only in Set, which the ramp, gradient and menu methods all store
 * through. A later call overwrites what an earlier one put in the same entry, so the order of
 * calls decides which colour stays.
 */
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Hsv(double hue, double saturation, double value) {
  hue = hue - std::floor(hue);
  const double h6 = hue * 6;
  // For a tiny negative hue the wrap above can round up to exactly 1, which makes h6 equal 6; the
  // remainder brings that back to sector 0, pure red, where hue 1 belongs.
  const int sector = static_cast<int>(h6) % 6;
  const double f = h6 - std::floor(h6);
  const double p = value * (1 - saturation), q = value * (1 - saturation * f),
               t = value * (1 - saturation * (1 - f));
  double r = 0, g = 0, b = 0;
  switch (sector) {
    case 0:
      r = value, g = t, b = p;
      break;
    case 1:
      r = q, g = value, b = p;
      break;
    case 2:
      r = p, g = value, b = t;
      break;
    case 3:
      r = p, g = q, b = value;
      break;
    case 4:
      r = t, g = p, b = value;
      break;
    default:
      r = value, g = p, b = q;
      break;
  }
  return {r * 63, g * 63, b * 63};
}

// Rounds first and clamps afterwards, so 62.6 gives 63, 70 gives 63 and -3 gives 0.
static uint8_t Level(double v) {
  return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 63));
}

void PaletteBuilder::Set(int index, Rgb colour) {
  // An index outside the table is dropped, so a ramp that runs past entry 255 is simply cut off
  // there.
  if (index < 0 || index > 255) return;
  palette_[3 * index] = Level(colour.r);
  palette_[3 * index + 1] = Level(colour.g);
  palette_[3 * index + 2] = Level(colour.b);
}

Rgb PaletteBuilder::Get(int index) const {
  return {static_cast<double>(palette_[3 * index]), static_cast<double>(palette_[3 * index + 1]),
          static_cast<double>(palette_[3 * index + 2])};
}

void PaletteBuilder::Ramp(int first, int last, Rgb from, Rgb to) {
  // Counts steps, not entries: 10..14 gives n = 4 and five entries. A single entry takes `from`
  // and avoids dividing by zero.
  const int n = last - first;
  for (int i = 0; i <= n; ++i) Set(first + i, Mix(from, to, n == 0 ? 0.0 : double(i) / n));
}

void PaletteBuilder::Gradient(int first, int last, std::initializer_list<Rgb> stops) {
  const std::vector<Rgb> s(stops);
  if (s.empty()) return;
  const int n = last - first;
  for (int i = 0; i <= n; ++i) {
    // The position is measured in stops. With three stops over entries 0..4, entry 3 gets 3/4 * 2
    // = 1.5, halfway between the second and third stop.
    const double pos = n == 0 ? 0.0 : double(i) / n * (s.size() - 1);
    const size_t k = std::min(static_cast<size_t>(pos), s.size() - 1);
    // The last entry lands exactly on the last stop, which has no successor, so it is mixed with
    // itself.
    const size_t k1 = std::min(k + 1, s.size() - 1);
    Set(first + i, Mix(s[k], s[k1], pos - k));
  }
}

void PaletteBuilder::MenuGreys() {
  for (int i = 0; i < 32; ++i) Set(i, {2.0 * i, 2.0 * i, 2.0 * i});
}

void PaletteBuilder::MenuForced() {
  Set(kMenuDarkBlue, {0, 0, 48});
  Set(kMenuCyan, {0, 63, 63});
}

}  // namespace art

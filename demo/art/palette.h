// Building a picture's colour table in the adapter's 6-bit levels (0..63).
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>

#include "kit/formats.h"

namespace art {

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0..63
};

Rgb Mix(Rgb a, Rgb b, double t);
// Hue in turns (0..1), saturation and value 0..1, to 6-bit levels.
Rgb Hsv(double hue, double saturation, double value);

class PaletteBuilder {
 public:
  void Set(int index, Rgb colour);
  // Entries first..last run evenly from `from` to `to`.
  void Ramp(int first, int last, Rgb from, Rgb to);
  // Entries first..last run through the stops, spaced evenly.
  void Gradient(int first, int last, std::initializer_list<Rgb> stops);
  // Entries 0..31 as the menu shows them: grey level 2i.
  void MenuGreys();
  // The two entries the menu forces on every page: 43 dark blue, 44 cyan.
  void MenuForced();
  const kit::Palette256& palette() const { return palette_; }
  Rgb Get(int index) const;

 private:
  kit::Palette256 palette_{};
};

constexpr uint8_t kMenuDarkBlue = 43;
constexpr uint8_t kMenuCyan = 44;

}  // namespace art

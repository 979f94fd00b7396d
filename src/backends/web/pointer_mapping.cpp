/*
 * Scales a canvas position to the mode's pixels, each axis by itself, and clamps it to the screen.
 */
#include "backends/web/pointer_mapping.h"

#include <algorithm>
#include <cmath>

#include "machine/vga.h"

namespace web {

DriverPoint DriverSpace(uint8_t mode) {
  if (mode == machine::kMode13h) return {320, 200};
  if (mode == machine::kMode12h) return {640, 480};
  return {640, 200};
}

DriverPoint DriverPointAt(double css_x, double css_y, double css_width, double css_height,
                          uint8_t mode) {
  const DriverPoint space = DriverSpace(mode);
  auto axis = [](double position, double length, int32_t pixels) {
    // Written so that a NaN length also gives 0, like a canvas without size.
    if (!(length > 0)) return int32_t{0};
    // On a canvas 960 wide showing 320 pixels, position 100 gives 33.3, so pixel 33.
    const double pixel = std::floor(position * pixels / length);
    if (!std::isfinite(pixel)) return int32_t{0};
    return static_cast<int32_t>(std::clamp(pixel, 0.0, static_cast<double>(pixels - 1)));
  };
  return {axis(css_x, css_width, space.x), axis(css_y, css_height, space.y)};
}

}  // namespace web

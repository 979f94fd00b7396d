// The part of the screen that changed between two presents: the page redraws only that, so a
// menu whose selection frame runs costs a small rectangle a frame instead of the whole screen.
#pragma once

#include "machine/display.h"

namespace web {

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const Area&) const = default;
};

// The smallest rectangle holding every pixel that differs; the whole screen when the size or the
// colours changed; empty when nothing did.
Area ChangedArea(const machine::DisplayImage& before, const machine::DisplayImage& after);

}  // namespace web

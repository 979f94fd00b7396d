// Where the browser's pointer is on the emulated screen. The canvas shows the whole screen and
// nothing else, at whatever size the page gives it; the driver's coordinates are the pixels of
// the mode in use (320x200, 640x480; 640x200 in text mode, as the driver counts there).
#pragma once
#include <cstdint>

#include "backends/common/driver_point.h"

namespace web {

using backends::DriverPoint;

// The driver's coordinate space of a video mode.
DriverPoint DriverSpace(uint8_t mode);

// The point under a position given in CSS pixels from the canvas's top-left corner, the canvas
// being css_width x css_height CSS pixels large. Positions off the canvas (a drag that left it)
// go to the nearest edge.
DriverPoint DriverPointAt(double css_x, double css_y, double css_width, double css_height,
                          uint8_t mode);

}  // namespace web

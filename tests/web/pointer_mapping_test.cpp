#include "backends/web/pointer_mapping.h"

#include <gtest/gtest.h>

#include <limits>

#include "machine/vga.h"

namespace web {
namespace {

TEST(PointerMapping, CssPixelsBecomeTheModesPixels) {
  // 320x200 shown at 960x720 CSS pixels: three across, 3.6 down.
  EXPECT_EQ(DriverPointAt(0, 0, 960, 720, machine::kMode13h), (DriverPoint{0, 0}));
  EXPECT_EQ(DriverPointAt(2.9, 3.5, 960, 720, machine::kMode13h), (DriverPoint{0, 0}));
  EXPECT_EQ(DriverPointAt(3, 4, 960, 720, machine::kMode13h), (DriverPoint{1, 1}));
  EXPECT_EQ(DriverPointAt(480, 360, 960, 720, machine::kMode13h), (DriverPoint{160, 100}));
  EXPECT_EQ(DriverPointAt(959.9, 719.9, 960, 720, machine::kMode13h), (DriverPoint{319, 199}));
  // The same place on the reader's 640x480 screen.
  EXPECT_EQ(DriverPointAt(480, 360, 960, 720, machine::kMode12h), (DriverPoint{320, 240}));
  EXPECT_EQ(DriverPointAt(959.9, 719.9, 960, 720, machine::kMode12h), (DriverPoint{639, 479}));
  // Text mode counts 640x200, as the driver did there.
  EXPECT_EQ(DriverPointAt(959.9, 719.9, 960, 720, machine::kMode03h), (DriverPoint{639, 199}));
}

TEST(PointerMapping, PositionsOffTheCanvasGoToItsEdge) {
  EXPECT_EQ(DriverPointAt(-40, 800, 960, 720, machine::kMode13h), (DriverPoint{0, 199}));
  EXPECT_EQ(DriverPointAt(5000, -1, 960, 720, machine::kMode12h), (DriverPoint{639, 0}));
  // A canvas of no size (the page not laid out yet) gives the top-left corner.
  EXPECT_EQ(DriverPointAt(10, 10, 0, 0, machine::kMode13h), (DriverPoint{0, 0}));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(DriverPointAt(nan, 10, 960, 720, machine::kMode13h), (DriverPoint{0, 2}));
}

}  // namespace
}  // namespace web

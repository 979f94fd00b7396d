/*
 * Compares pairs of screens with ChangedArea and checks the rectangle returned, given as left,
 * top, width and height. Screen makes pictures of one colour, so a test decides exactly which
 * pixels, palette entries or dimensions differ.
 */
#include "backends/web/changed_area.h"

#include <gtest/gtest.h>

namespace web {
namespace {

machine::DisplayImage Screen(int width, int height) {
  machine::DisplayImage image;
  image.width = width;
  image.height = height;
  // The tests write values other than 7, so each write counts as a change.
  image.pixels.assign(static_cast<size_t>(width) * height, 7);
  return image;
}

TEST(ChangedArea, IsTheSmallestRectangleAroundTheChangedPixels) {
  const machine::DisplayImage before = Screen(320, 200);
  machine::DisplayImage after = before;
  EXPECT_TRUE(ChangedArea(before, after).Empty());
  // Two corners of a selection frame: (1, 41) and (102, 53).
  after.pixels[41 * 320 + 1] = 209;
  after.pixels[53 * 320 + 102] = 224;
  // Both end pixels belong to the area: 102 - 1 + 1 = 102 wide and 53 - 41 + 1 = 13 high.
  EXPECT_EQ(ChangedArea(before, after), (Area{1, 41, 102, 13}));
  // The screen's own corners.
  after = before;
  after.pixels[0] = 1;
  after.pixels[199 * 320 + 319] = 1;
  EXPECT_EQ(ChangedArea(before, after), (Area{0, 0, 320, 200}));
  after = before;
  after.pixels[120 * 320 + 319] = 1;
  EXPECT_EQ(ChangedArea(before, after), (Area{319, 120, 1, 1}));
}

TEST(ChangedArea, NewColoursOrANewModeRedrawEverything) {
  const machine::DisplayImage before = Screen(320, 200);
  machine::DisplayImage recoloured = before;
  // This is the second component of entry 44. The pixels are all 7, so none uses that entry, and
  // still the full screen is expected.
  recoloured.dac[3 * 44 + 1] = 63;
  EXPECT_EQ(ChangedArea(before, recoloured), (Area{0, 0, 320, 200}));
  EXPECT_EQ(ChangedArea(before, Screen(640, 480)), (Area{0, 0, 640, 480}));
  EXPECT_EQ(ChangedArea(machine::DisplayImage{}, before),
            (Area{0, 0, 320, 200}));  // the first present
}

}  // namespace
}  // namespace web

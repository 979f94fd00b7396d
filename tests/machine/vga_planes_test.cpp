/*
 * Checks how bytes travel between the program and video memory: through the map mask and read
 * select in the planar 640 by 480 mode, and straight to pixels in the linear 320 by 200 mode.
 * Values are poked through the machine functions, then read back from the planes, through a peek
 * or from a screen shot.
 */
#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "machine/vga.h"

namespace {

using machine::In;
using machine::Out;

// The first write picks the register and the second sets its value, so the order of the two
// matters.
void SetMapMask(uint8_t mask) {
  Out(0x3C4, 2);
  Out(0x3C5, mask);
}

void SetReadMap(uint8_t plane) {
  Out(0x3CE, 4);
  Out(0x3CF, plane);
}

// The machine member is constructed before SetUp runs, so the mode set already has a machine to
// act on.
class VgaPlanes : public ::testing::Test {
 protected:
  void SetUp() override { machine::SetVideoMode(machine::kMode12h); }
  headless::Machine machine;
};

TEST_F(VgaPlanes, WritesReachExactlyThePlanesOfTheMapMask) {
  struct Case {
    uint8_t mask;
    bool planes[4];
  } cases[] = {
      {0x0F, {true, true, true, true}},
      {0x01, {true, false, false, false}},
      {0x04, {false, false, true, false}},
      {0x0A, {false, true, false, true}},
      {0x00, {false, false, false, false}},
      // The register keeps four bits: 17h selects planes 0, 1 and 2, 10h none.
      {0x17, {true, true, true, false}},
      {0x10, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    // Clears the planes between cases. Otherwise the A5h of an earlier mask would still sit at
    // byte 100 of planes that this mask leaves out.
    machine::SetVideoMode(machine::kMode12h);
    SetMapMask(c.mask);
    machine::PokeVideo(100, 0xA5);
    for (int p = 0; p < 4; ++p) {
      EXPECT_EQ(machine.Plane(p)[100], c.planes[p] ? 0xA5 : 0)
          << "mask " << int(c.mask) << " plane " << p;
    }
  }
}

TEST_F(VgaPlanes, TheMapMaskReadsBackWithFourBits) {
  SetMapMask(0x1C);
  EXPECT_EQ(machine.MapMask(), 0x0C);
  EXPECT_EQ(In(0x3C5), 0x0C);
}

TEST_F(VgaPlanes, ReadsComeFromThePlaneOfTheReadSelect) {
  for (uint8_t p = 0; p < 4; ++p) {
    // Gives plane p its own value, 10h + p, at the same offset, so a later read reveals which
    // plane it came from. 38399 = 80 * 480 - 1 is the last byte of a plane.
    SetMapMask(static_cast<uint8_t>(1 << p));
    machine::PokeVideo(38399, static_cast<uint8_t>(0x10 + p));
  }
  for (uint8_t p = 0; p < 4; ++p) {
    SetReadMap(p);
    EXPECT_EQ(machine::PeekVideo(38399), 0x10 + p);
  }
  SetReadMap(6);  // two bits: plane 2
  EXPECT_EQ(machine::PeekVideo(38399), 0x12);
}

TEST_F(VgaPlanes, OffsetsBeyondAPlaneAreIgnoredAndReadAsZero) {
  machine::PokeVideo(38400, 0xFF);
  uint8_t block[4] = {1, 2, 3, 4};
  machine::PokeVideoBlock(38398, block, 4);  // two bytes land, two fall off the end
  EXPECT_EQ(machine.Plane(0)[38398], 1);
  EXPECT_EQ(machine.Plane(3)[38399], 2);
  // The nines prove that bytes past the end are stored as zero and not just left alone.
  uint8_t back[4] = {9, 9, 9, 9};
  machine::PeekVideoBlock(38398, back, 4);
  EXPECT_EQ(back[0], 1);
  EXPECT_EQ(back[1], 2);
  EXPECT_EQ(back[2], 0);
  EXPECT_EQ(back[3], 0);
}

TEST_F(VgaPlanes, PlanesMakeTheColourOfEachPixel) {
  // Pixel 0 of row 1 (byte 80, top bit) gets colour 0101b = 5; pixel 7 gets 1010b = 10.
  SetMapMask(0x05);
  machine::PokeVideo(80, 0x80);
  // 0101b and 1010b share no plane, so the second poke to byte 80 leaves the first one's bits in
  // place.
  SetMapMask(0x0A);
  machine::PokeVideo(80, 0x01);
  headless::Screen shot = machine.Shot();
  ASSERT_EQ(shot.width, 640);
  // A shot holds DAC entries, not colour numbers. Colour 5 looks the same either way because its
  // palette register also holds 5.
  EXPECT_EQ(shot.At(0, 1), 5);
  EXPECT_EQ(shot.At(7, 1), 0x3A) << "colour 10 shows palette register 10, EGA colour 3Ah";
  EXPECT_EQ(shot.At(1, 1), 0);
}

TEST(VgaLinear, Mode13hIsOneBytePerPixelRowByRow) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode13h);
  // Offset 3 * 320 + 17 = 977 is column 17 of row 3.
  machine::PokeVideo(3 * 320 + 17, 200);
  machine::PokeVideo(64000, 9);  // beyond the frame buffer
  EXPECT_EQ(machine.Shot().At(17, 3), 200);
  EXPECT_EQ(machine::PeekVideo(3 * 320 + 17), 200);
  EXPECT_EQ(machine::PeekVideo(64000), 0);
}

}  // namespace

// The software pointer: the box it covers, transparency, and the background it keeps.
#include <gtest/gtest.h>

#include <cstring>

#include "backends/headless/headless.h"
#include "machine/vga.h"
#include "screen/pointer.h"

namespace {

using headless::Machine;

// Checks saving, drawing and restoring of an 8 by 8 pointer on a 320 by 200 screen against a
// pattern that can be recomputed from each pixel's position. SetUp paints the pattern and fills
// the global image and background buffers. The tests then save, draw and restore in that order,
// since the background has to be taken before the image covers it, or leave steps out to show what
// one does alone.
class PointerTest : public testing::Test {
 protected:
  void SetUp() override {
    machine::SetVideoMode(machine::kMode13h);
    // A screen where every pixel says where it is, and an image with a transparent column.
    for (uint32_t n = 0; n < 64000; ++n) machine::PokeVideo(n, static_cast<uint8_t>(n % 251 + 1));
    // Images are stored column by column, so column 3 fills bytes 16 to 23. The pattern runs from
    // 1 to 251, so neither the ink 252 nor the transparent 0 can be confused with a background
    // pixel.
    for (int c = 1; c <= 8; ++c) {
      for (int r = 1; r <= 8; ++r) PointerImages[0][8 * (c - 1) + (r - 1)] = c == 3 ? 0 : 252;
    }
    std::memset(PointerImages[1], 0, 64);
    // This buffer outlives a test, and two tests expect the zeros written here.
    std::memset(PointerBackground, 0, 64);
  }
  uint8_t At(int x, int y) const { return machine_.LinearMemory()[y * 320 + x]; }
  static uint8_t Original(int x, int y) { return static_cast<uint8_t>((y * 320 + x) % 251 + 1); }
  Machine machine_;
};

struct BoxCase {
  int16_t x, y;
  int left, top;
};

class PointerBoxTest : public PointerTest, public testing::WithParamInterface<BoxCase> {};

TEST_P(PointerBoxTest, CoversColumnsXToX7AndRowsYMinus1ToY6) {
  const BoxCase& c = GetParam();
  SavePointerBackground(c.x, c.y);
  DrawPointer(c.x, c.y, 0);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool in_box = x >= c.left && x < c.left + 8 && y >= c.top && y < c.top + 8;
      const bool transparent = x == c.left + 2;
      const uint8_t expected = in_box && !transparent ? 252 : Original(x, y);
      ASSERT_EQ(At(x, y), expected) << c.x << "," << c.y << " at " << x << "," << y;
    }
  }
  // The background is kept column by column, transparent pixels included.
  for (int col = 1; col <= 8; ++col) {
    for (int r = 1; r <= 8; ++r) {
      // At (160, 100), for example, byte 16 belongs to the transparent column and still holds
      // screen pixel (162, 99), which is 217.
      EXPECT_EQ(PointerBackground[8 * (col - 1) + (r - 1)],
                Original(c.left + col - 1, c.top + r - 1));
    }
  }
  RestorePointerBackground(c.x, c.y);
  for (int y = c.top; y < c.top + 8; ++y) {
    for (int x = c.left; x < c.left + 8; ++x) EXPECT_EQ(At(x, y), Original(x, y));
  }
}

// The box still fits at x 312, with columns 312 to 319, and at y 193, with rows 192 to 199.
INSTANTIATE_TEST_SUITE_P(Positions, PointerBoxTest,
                         testing::Values(BoxCase{1, 1, 1, 0}, BoxCase{312, 192, 312, 191},
                                         BoxCase{160, 100, 160, 99}, BoxCase{0, 193, 0, 192}));

TEST_F(PointerTest, RestoreWithoutASaveWritesWhatTheBackgroundHeld) {
  // Zeros in the background are written like other values, not skipped as they are in an image.
  RestorePointerBackground(10, 10);
  for (int y = 9; y < 17; ++y) {
    for (int x = 10; x < 18; ++x) EXPECT_EQ(At(x, y), 0);
  }
  EXPECT_EQ(At(9, 9), Original(9, 9));
  EXPECT_EQ(At(18, 9), Original(18, 9));
}

TEST_F(PointerTest, SlotOneIsEmptyAndOtherSlotsDrawNothing) {
  DrawPointer(50, 50, 1);
  DrawPointer(50, 50, 2);
  DrawPointer(50, 50, 255);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) ASSERT_EQ(At(x, y), Original(x, y));
  }
}

class PointerOffScreenTest : public PointerTest,
                             public testing::WithParamInterface<std::pair<int16_t, int16_t>> {};

// At y 0 the top row would be row -1; at y 198 the lowest rows lie past the end.
TEST_P(PointerOffScreenTest, BoxPixelsOffTheScreenAreNeitherReadNorWritten) {
  const auto [x, y] = GetParam();
  SavePointerBackground(x, y);
  DrawPointer(x, y, 0);
  RestorePointerBackground(x, y);
  for (int row = 0; row < 200; ++row) {
    for (int col = 0; col < 320; ++col)
      ASSERT_EQ(At(col, row), Original(col, row)) << x << "," << y;
  }
}

// At (316, 198) only columns 316 to 319 and rows 197 to 199 of the box are visible; at y -7 and y
// 250 no row is.
INSTANTIATE_TEST_SUITE_P(Positions, PointerOffScreenTest,
                         testing::Values(std::pair<int16_t, int16_t>{0, 0},
                                         std::pair<int16_t, int16_t>{316, 198},
                                         std::pair<int16_t, int16_t>{-3, -7},
                                         std::pair<int16_t, int16_t>{100, 250}));

TEST_F(PointerTest, TheRowAboveTheScreenIsNotSaved) {
  SavePointerBackground(0, 0);
  EXPECT_EQ(PointerBackground[0], 0);  // (0, -1): not on the screen
  // A skipped row does not shift the ones after it: screen row 0 is the box's second row and stays
  // at index 1.
  EXPECT_EQ(PointerBackground[1], Original(0, 0));
}

}  // namespace

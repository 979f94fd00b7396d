/*
 * Checks the size and place of the scroll thumb and the rows it covers in video memory. Start sets
 * LastLine, lets ComputeThumb derive the height and puts the thumb at its starting top, 46; MoveTo
 * sets BottomLine and lets UpdateThumb move and draw it. The thumb covers the rows from ThumbTop +
 * 1 to ThumbTop + ThumbHeight.
 */
#include <gtest/gtest.h>

#include "machine/vga.h"
#include "reader/reader_screen.h"
#include "reader/reader_state.h"
#include "reader_fixture.h"

namespace reader_test {
namespace {

class ThumbTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    machine::SetVideoMode(machine::kMode12h);
  }
  void Start(uint16_t last_line) {
    LastLine = last_line;
    ComputeThumb();
    ThumbTop = 46;
  }
  void MoveTo(uint16_t bottom_line) {
    BottomLine = bottom_line;
    UpdateThumb();
  }
  // Every row of the screen: plane 2 bytes 71 to 75 are FFh on the thumb and 0 elsewhere.
  void ExpectThumbRowsOnly(uint32_t first, uint32_t last, const std::string& what) {
    for (uint32_t row = 0; row < 480; ++row) {
      uint8_t expected = row >= first && row <= last ? 0xFF : 0x00;
      // Bytes 70 and 76 are the neighbours on either side and must stay empty.
      for (uint32_t b = 70; b <= 76; ++b) {
        uint8_t want = b >= 71 && b <= 75 ? expected : 0;
        ASSERT_EQ(machine.Plane(2)[row * 80 + b], want) << what << ": row " << row << " byte " << b;
      }
    }
  }
};

TEST_F(ThumbTest, HeightFollowsTheArticleLength) {
  struct Case {
    uint16_t last_line, height;
  } cases[] = {
      {0, 300}, {10, 300}, {23, 300}, {24, 288}, {36, 192}, {100, 70}, {1000, 7},
  };
  for (const Case& c : cases) {
    Start(c.last_line);
    EXPECT_EQ(ThumbHeight, c.height) << "LastLine " << c.last_line;
  }
}

// The top is 46 plus the whole part of the distance, so 108.33 gives 154. In the second row a
// product just below 25 is cut to 24, hence 70.
TEST_F(ThumbTest, PositionUsesTheScaleRoundedTo40Bits) {
  struct Case {
    uint16_t last_line, bottom_line, top;
  } cases[] = {
      {10, 23, 46},
      {36, 26, 70},   // exactly 25 rows down, but the rounded scale lies below 300 / 36
      {36, 36, 154},  // 13 x 300 / 36 = 108.33
      {100, 100, 277},
      {1000, 1000, 339},  // 977 x 0.3 = 293.1
  };
  for (const Case& c : cases) {
    Start(c.last_line);
    MoveTo(c.bottom_line);
    EXPECT_EQ(ThumbTop, c.top) << "LastLine " << c.last_line << ", BottomLine " << c.bottom_line;
  }
}

TEST_F(ThumbTest, SitsInPlane2AloneAtItsRows) {
  for (int plane = 0; plane < 4; ++plane) {
    // Sequencer register 2 is the map mask; with one bit set, the pokes below reach that plane
    // alone.
    machine::Out(0x3C4, 2);
    machine::Out(0x3C5, static_cast<uint8_t>(1 << plane));
    for (uint32_t offset = 0; offset < 38400; ++offset)
      machine::PokeVideo(offset, plane == 2 ? 0 : 0x5A);
  }
  Start(100);
  MoveTo(100);
  ExpectThumbRowsOnly(278, 347, "LastLine 100 at its end");
  for (int plane : {0, 1, 3}) {
    for (uint32_t offset = 0; offset < 38400; ++offset) {
      ASSERT_EQ(machine.Plane(plane)[offset], 0x5A) << "plane " << plane << " offset " << offset;
    }
  }
}

TEST_F(ThumbTest, ShortArticlesFillTheWholeTrack) {
  for (uint16_t last_line : {0, 1, 10, 22, 23}) {
    // Setting the mode clears the screen, so the thumb of the previous length can't stand in for
    // this one.
    machine::SetVideoMode(machine::kMode12h);
    Start(last_line);
    MoveTo(23);
    EXPECT_EQ(ThumbTop, 46) << "LastLine " << last_line;
    ExpectThumbRowsOnly(47, 346, "LastLine " + std::to_string(last_line));
  }
}

TEST_F(ThumbTest, MovingLeavesNoStrayRows) {
  Start(100);
  MoveTo(23);
  ExpectThumbRowsOnly(47, 116, "at the top");
  // One line moves the thumb 3 rows, so old and new places overlap. From 24 to 60 it moves 108
  // rows, more than its height of 70, and the final 23, 23 doesn't move it at all.
  for (uint16_t bottom : {24, 23, 24, 25, 24, 60, 100, 99, 100, 23, 23}) {
    uint16_t before = ThumbTop;
    MoveTo(bottom);
    ExpectThumbRowsOnly(
        ThumbTop + 1u, ThumbTop + 70u,
        "from " + std::to_string(before) + " to BottomLine " + std::to_string(bottom));
  }
}

}  // namespace
}  // namespace reader_test

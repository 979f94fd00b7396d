// The title font: the store cut from the sheet, the two ways of drawing it, and where the page
// turn places titles in their bands.
#include <gtest/gtest.h>

#include <vector>

#include "shell/glyphs.h"
#include "shell/page_turn.h"
#include "shell/shell_buffers.h"
#include "shell_fixture.h"

namespace {

using namespace shell_test;

class GlyphsTest : public testing::Test {
 protected:
  void SetUp() override {
    sheet_ = LayoutSheetPixels();
    sheet_.push_back(0);  // the BackBuffer's spare byte
    store_.assign(64001, 0xAA);
    BackBuffer = sheet_.data();
    GlyphStore = store_.data();
    BuildGlyphStore();
  }
  void TearDown() override { BackBuffer = GlyphStore = nullptr; }

  // The id that the fixture's cell spells in the slot of character c.
  int SlotId(uint8_t c) const {
    std::vector<bool> ink;
    for (int n = 0; n < 44; ++n) ink.push_back(store_[GlyphSlotOffset(c) + n] != 0);
    return GlyphId(ink);
  }
  bool SlotEmpty(uint32_t slot) const {
    for (int n = 0; n < 45; ++n) {
      if (store_[slot * 45 + n] != 0) return false;
    }
    return true;
  }

  std::vector<uint8_t> sheet_, store_;
};

TEST_F(GlyphsTest, EachCharacterGetsTheCellOfItsPlaceInTheGlyphOrder) {
  const struct {
    uint8_t character;
    int cell_id;
  } cases[] = {
      {'A', 1},   {'Z', 26},  {'0', 27},   {'9', 36},  {'.', 37},  {',', 38},  {';', 39},
      {':', 40},  {'!', 41},  {'?', 42},   {'"', 43},  {'+', 44},  {'-', 45},  {'*', 46},
      {'/', 47},  {'[', 48},  {']', 49},   {'(', 50},  {')', 51},  {'>', 52},  {'<', 53},
      {'a', 54},  {'z', 79},  {132, 101},  {148, 102}, {129, 103}, {142, 104}, {153, 105},
      {154, 106}, {225, 107}, {'\'', 108},
  };
  for (const auto& c : cases) EXPECT_EQ(SlotId(c.character), c.cell_id) << c.character;
  // The last byte of every slot stays clear; the space and the signs outside the font have none.
  for (uint32_t slot = 0; slot < 256; ++slot) EXPECT_EQ(store_[slot * 45 + 44], 0) << slot;
  for (uint8_t c : {' ', '%', '&', '#', '\x01', '\x1F'})
    EXPECT_TRUE(SlotEmpty(GlyphSlotOffset(c) / 45)) << +c;
  // Codes below 32 fall to the slots from 224 up.
  EXPECT_EQ(GlyphSlotOffset(0) / 45, 224u);
  EXPECT_EQ(GlyphSlotOffset(31) / 45, 255u);
  // Beyond the 256 slots the store is cleared.
  for (uint32_t n = 256 * 45; n < 64000; ++n) ASSERT_EQ(store_[n], 0) << n;
}

// Draws text into a clean image and returns it.
std::vector<uint8_t> Drawn(std::string_view text, int32_t origin, bool boxed, uint8_t ground = 7) {
  std::vector<uint8_t> image(64000 + 16, ground);
  const DrawTarget target = DrawTarget::Image(image.data());
  if (boxed) {
    DrawTextBoxed(text, target, origin, GlyphStore);
  } else {
    DrawTextOver(text, target, origin, GlyphStore);
  }
  return image;
}

TEST_F(GlyphsTest, TextStartsNinePixelsRightOfTheOriginCellAgainstCell) {
  const std::vector<uint8_t> image = Drawn("A%b", PixelOffset(20, 50), false);
  EXPECT_EQ(ReadScreenText(image.data(), 29, 50, 3), "A b");
  // Over: only ink is written, in colour 30; the unknown sign leaves its cell alone.
  EXPECT_EQ(image[PixelOffset(28, 50)], 7);
  EXPECT_EQ(image[PixelOffset(29, 50)], 30);
  EXPECT_EQ(image[PixelOffset(32, 51)], 7);   // an id bit left clear in 'A' (id 1: only col 0)
  EXPECT_EQ(image[PixelOffset(33, 55)], 7);   // the % cell
  EXPECT_EQ(image[PixelOffset(40, 60)], 30);  // last pixel of 'b'
  EXPECT_EQ(image[PixelOffset(41, 60)], 7);
  EXPECT_EQ(image[PixelOffset(29, 61)], 7);
}

TEST_F(GlyphsTest, BoxedTextPaintsEveryCellAndBlanksAsFullBoxes) {
  const std::vector<uint8_t> image = Drawn("x \x05", PixelOffset(100, 10), true);
  EXPECT_EQ(ReadScreenText(image.data(), 109, 10, 3), "x  ");
  for (int x = 109; x <= 120; ++x) {
    for (int y = 10; y <= 20; ++y) {
      const uint8_t pixel = image[PixelOffset(x, y)];
      if (x >= 113) {
        EXPECT_EQ(pixel, 5) << x << "," << y;  // the space and the control code: all box
      } else {
        EXPECT_TRUE(pixel == 5 || pixel == 30) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(image[PixelOffset(121, 10)], 7);
  EXPECT_EQ(image[PixelOffset(108, 10)], 7);
  // An empty text draws nothing.
  const std::vector<uint8_t> empty = Drawn("", PixelOffset(100, 10), true);
  EXPECT_EQ(empty, std::vector<uint8_t>(64016, 7));
}

TEST_F(GlyphsTest, CellsPastTheRightEdgeGoOnInTheNextRowAndStopAtTheImageEnd) {
  // The third cell begins at x 318: its last two columns are x 0 and 1 of the next row.
  const std::vector<uint8_t> wrapped = Drawn("   ", PixelOffset(301, 30), true);
  EXPECT_EQ(wrapped[PixelOffset(319, 30)], 5);
  EXPECT_EQ(wrapped[PixelOffset(0, 31)], 5);
  EXPECT_EQ(wrapped[PixelOffset(1, 31)], 5);
  EXPECT_EQ(wrapped[PixelOffset(2, 31)], 7);
  // Near the end of the image nothing lands behind byte 63999, however long the text.
  const std::string long_text(400, 'W');
  for (int32_t origin : {PixelOffset(0, 195), PixelOffset(310, 199), 63999, 64000, 100000}) {
    const std::vector<uint8_t> image = Drawn(long_text, origin, true);
    for (int n = 64000; n < 64016; ++n) ASSERT_EQ(image[n], 7) << origin;
  }
  const std::vector<uint8_t> tail = Drawn(long_text, PixelOffset(0, 195), true);
  EXPECT_EQ(tail[63999], 30);
  // Left of the image's start nothing is written either; the part inside is.
  const std::vector<uint8_t> head = Drawn("WWW", -320 * 5 - 9, true);
  EXPECT_EQ(head[PixelOffset(0, 0)], 30);
  EXPECT_EQ(head[PixelOffset(0, 6)], 7);
}

TEST_F(GlyphsTest, TitlesSitInTheirBandsByTheirLength) {
  const struct {
    int length;
    int left_first, left_last;  // ink extent in x
    int right_first, right_last;
  } cases[] = {
      {23, 3, 94, 218, 309},
      {4, 48, 63, 263, 278},
      {1, 58, 61, 273, 276},
      {12, 28, 75, 243, 290},
  };
  for (const auto& c : cases) {
    const std::string title(c.length, 'M');
    for (int row : {1, 7}) {
      std::vector<uint8_t> image(64000, 0);
      DrawTitleInBand(title, TitleColumn::kLeft, row, DrawTarget::Image(image.data()));
      DrawTitleInBand(title, TitleColumn::kRight, row, DrawTarget::Image(image.data()));
      const int y0 = 3 + 16 * (row - 1);
      std::vector<int> inked;
      for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
          if (image[PixelOffset(x, y)] == 0) continue;
          ASSERT_TRUE(y >= y0 && y <= y0 + 10) << c.length << " at " << x << "," << y;
          if (y == y0) inked.push_back(x);
        }
      }
      ASSERT_FALSE(inked.empty());
      EXPECT_EQ(inked.front(), c.left_first) << c.length;
      EXPECT_EQ(inked.back(), c.right_last) << c.length;
      const auto gap =
          std::adjacent_find(inked.begin(), inked.end(), [](int a, int b) { return b != a + 1; });
      ASSERT_NE(gap, inked.end());
      EXPECT_EQ(*gap, c.left_last) << c.length;
      EXPECT_EQ(*(gap + 1), c.right_first) << c.length;
    }
  }
}

}  // namespace

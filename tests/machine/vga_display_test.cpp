/*
 * Checks what the machine's screenshots contain: their size in each mode, how a 16-colour pixel
 * becomes a colour table entry, and how console text is drawn. A screenshot holds entry numbers,
 * not colours, so the expected values are the numbers after the attribute stage. It also checks
 * the change counter, which lets a caller tell whether the picture may have changed.
 */
#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "machine/console.h"
#include "machine/display.h"
#include "machine/text_font.h"
#include "machine/vga.h"

namespace {

TEST(VgaDisplay, ShotsHaveTheModesOwnSize) {
  headless::Machine machine;
  struct Case {
    uint8_t mode;
    int width, height;
  } cases[] = {
      {machine::kMode13h, 320, 200}, {machine::kMode12h, 640, 480}, {machine::kMode03h, 720, 400}};
  // One machine goes through the modes in turn, so each mode set must replace the size of the one
  // before.
  for (const Case& c : cases) {
    machine::SetVideoMode(c.mode);
    headless::Screen shot = machine.Shot();
    EXPECT_EQ(shot.width, c.width);
    EXPECT_EQ(shot.height, c.height);
    EXPECT_EQ(shot.pixels.size(), static_cast<size_t>(c.width * c.height));
  }
}

TEST(VgaDisplay, ColourSelectSuppliesTheTopBitsOfTheEntryIn16ColourMode) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode12h);
  machine::PokeVideo(0, 0x80);  // pixel 0: colour 15 (all planes)
  machine::In(0x3DA);
  machine::Out(0x3C0, 0x34);  // colour select, PAS on
  machine::Out(0x3C0, 0x0C);  // bits 3-2 become entry bits 7-6
  // Colour 15 maps to entry 0x3F by default, and 0x0C supplies 0xC0 above it, which makes 0xFF.
  EXPECT_EQ(machine.Shot().At(0, 0), 0xC0 | 0x3F);
}

TEST(VgaDisplay, TheDisplayChangeCountGrowsWithEveryVisibleChange) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode13h);
  // Counts are compared with each other and not with fixed numbers, since setting the mode may
  // already have raised the counter.
  uint64_t before = machine::DisplayChangeCount();
  machine::PokeVideo(10, 1);
  uint64_t after_poke = machine::DisplayChangeCount();
  EXPECT_GT(after_poke, before);
  machine::Out(0x3C6, 0x0F);
  EXPECT_GT(machine::DisplayChangeCount(), after_poke);
  uint64_t settled = machine::DisplayChangeCount();
  machine::PeekVideo(10);
  machine::In(0x3C9);
  EXPECT_EQ(machine::DisplayChangeCount(), settled) << "reads change nothing shown";
}

TEST(VgaDisplay, TextModeShowsTheConsoleOnBlack) {
  headless::Machine machine;
  machine.SetConsoleEcho(false);
  machine::SetVideoMode(machine::kMode03h);
  machine::ConsoleWriteLine("A");
  headless::Screen shot = machine.Shot();
  // Every pixel is either the background (entry 0) or the grey of colour 7 (EGA entry 7).
  for (uint8_t pixel : shot.pixels) ASSERT_TRUE(pixel == 0 || pixel == 7);
  EXPECT_EQ(machine.TextRows()[0].substr(0, 2), "A ");
}

TEST(VgaDisplay, TextGlyphsSitCentredInNineBySixteenCells) {
  // Looks for any ink in the letter A; a font whose rows are all zero means there are no glyphs to
  // compare.
  bool built = false;
  for (int row = 0; row < machine::text_font::kGlyphRows; ++row) {
    built = built || machine::text_font::GlyphRow('A', row) != 0;
  }
  if (!built) GTEST_SKIP() << "built without the text font";
  // No mode is set here: a new machine starts in text mode.
  headless::Machine machine;
  machine.SetConsoleEcho(false);
  // The A lands in column 1 of row 1, so its cell begins at pixel 9,16; the two line characters
  // begin at x 18 and 27.
  machine::ConsoleWrite("\nxA\xC4\xC4");  // row 1: x, A, and two line-drawing characters
  headless::Screen shot = machine.Shot();
  for (int y = 0; y < 16; ++y) {
    // The glyph has 12 rows in a cell of 16, which leaves two blank rows above and two below: cell
    // row 2 shows glyph row 0 and row 13 shows glyph row 11.
    const int glyph_row = y - 2;
    const uint8_t bits =
        glyph_row >= 0 && glyph_row < 12 ? machine::text_font::GlyphRow('A', glyph_row) : 0;
    for (int x = 0; x < 9; ++x) {
      // Bit 7 is the leftmost pixel. The ninth column has no bit in the glyph and stays blank for
      // a letter.
      const bool ink = x < 8 && ((bits >> (7 - x)) & 1);
      EXPECT_EQ(shot.At(9 + x, 16 + y), ink ? 7 : 0) << "x " << x << " y " << y;
    }
  }
  // A horizontal line joins across the ninth column into the next cell.
  for (int y = 16; y < 32; ++y) {
    // Pixel 25 is the last column the glyph itself supplies and 26 the added ninth. Rows without
    // ink at 25 are passed over, so the test does not depend on the height of the line.
    if (shot.At(18 + 7, y) == 7) {
      EXPECT_EQ(shot.At(18 + 8, y), 7) << "y " << y;
    }
  }
}

}  // namespace

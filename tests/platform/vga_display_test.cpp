/*
 * Checks how registers, video memory and console text become the picture that a shot returns. A
 * shot's pixels are DAC entry numbers, so the expected values already include the palette
 * registers and colour select. The tests also cover the change counter, which moves on visible
 * changes only, and the layout of text cells.
 */
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/display.h"
#include "platform/headless.h"
#include "platform/text_font.h"
#include "platform/vga.h"

namespace {

TEST(VgaDisplay, ShotsHaveTheModesOwnSize) {
  platform::headless::Machine machine;
  struct Case {
    uint8_t mode;
    int width, height;
  } cases[] = {{platform::kMode13h, 320, 200},
               {platform::kMode12h, 640, 480},
               {platform::kMode03h, 720, 400}};
  for (const Case& c : cases) {
    platform::SetVideoMode(c.mode);
    platform::headless::Screen shot = machine.Shot();
    EXPECT_EQ(shot.width, c.width);
    EXPECT_EQ(shot.height, c.height);
    EXPECT_EQ(shot.pixels.size(), static_cast<size_t>(c.width * c.height));
  }
}

TEST(VgaDisplay, ColourSelectSuppliesTheTopBitsOfTheEntryIn16ColourMode) {
  platform::headless::Machine machine;
  platform::SetVideoMode(platform::kMode12h);
  platform::PokeVideo(0, 0x80);  // pixel 0: colour 15 (all planes)
  // This read resets the attribute controller so that the next write to 3C0h is taken as an index.
  // Without it the index and data writes could swap roles.
  platform::In(0x3DA);
  platform::Out(0x3C0, 0x34);  // colour select, PAS on
  platform::Out(0x3C0, 0x0C);  // bits 3-2 become entry bits 7-6
  // Colour 15's palette register holds 3Fh. Colour select 0Ch adds C0h above its six bits, giving
  // entry FFh.
  EXPECT_EQ(machine.Shot().At(0, 0), 0xC0 | 0x3F);
}

TEST(VgaDisplay, TheDisplayChangeCountGrowsWithEveryVisibleChange) {
  platform::headless::Machine machine;
  platform::SetVideoMode(platform::kMode13h);
  uint64_t before = platform::DisplayChangeCount();
  platform::PokeVideo(10, 1);
  uint64_t after_poke = platform::DisplayChangeCount();
  EXPECT_GT(after_poke, before);
  platform::Out(0x3C6, 0x0F);
  EXPECT_GT(platform::DisplayChangeCount(), after_poke);
  // Taken after the last write, so only the two reads can affect the comparison.
  uint64_t settled = platform::DisplayChangeCount();
  platform::PeekVideo(10);
  platform::In(0x3C9);
  EXPECT_EQ(platform::DisplayChangeCount(), settled) << "reads change nothing shown";
}

TEST(VgaDisplay, TextModeShowsTheConsoleOnBlack) {
  platform::headless::Machine machine;
  machine.SetConsoleEcho(false);
  platform::SetVideoMode(platform::kMode03h);
  platform::ConsoleWriteLine("A");
  platform::headless::Screen shot = machine.Shot();
  // Every pixel is either the background (entry 0) or the grey of colour 7 (EGA entry 7).
  for (uint8_t pixel : shot.pixels) ASSERT_TRUE(pixel == 0 || pixel == 7);
  EXPECT_EQ(machine.TextRows()[0].substr(0, 2), "A ");
}

TEST(VgaDisplay, TextGlyphsSitCentredInNineBySixteenCells) {
  bool built = false;
  // Blank rows throughout the glyph for A mean that no font was built in, and there is then
  // nothing to compare.
  for (int row = 0; row < platform::text_font::kGlyphRows; ++row) {
    built = built || platform::text_font::GlyphRow('A', row) != 0;
  }
  if (!built) GTEST_SKIP() << "built without the text font";
  platform::headless::Machine machine;
  machine.SetConsoleEcho(false);
  // The line feed moves to row 1, so x fills pixels 0 to 8, A 9 to 17, and the lines start at 18.
  platform::ConsoleWrite("\nxA\xC4\xC4");  // row 1: x, A, and two line-drawing characters
  platform::headless::Screen shot = machine.Shot();
  for (int y = 0; y < 16; ++y) {
    // Twelve glyph rows in a cell of sixteen leave two blank rows above and two below.
    const int glyph_row = y - 2;
    const uint8_t bits =
        glyph_row >= 0 && glyph_row < 12 ? platform::text_font::GlyphRow('A', glyph_row) : 0;
    for (int x = 0; x < 9; ++x) {
      // Bit 7 is the leftmost pixel. The ninth column has no glyph bit and stays blank for a
      // letter.
      const bool ink = x < 8 && ((bits >> (7 - x)) & 1);
      EXPECT_EQ(shot.At(9 + x, 16 + y), ink ? 7 : 0) << "x " << x << " y " << y;
    }
  }
  // A horizontal line joins across the ninth column into the next cell.
  for (int y = 16; y < 32; ++y) {
    // Pixel 7 is the last one the glyph supplies. For line-drawing characters pixel 8 repeats it,
    // so neighbouring cells join without a gap.
    if (shot.At(18 + 7, y) == 7) {
      EXPECT_EQ(shot.At(18 + 8, y), 7) << "y " << y;
    }
  }
}

}  // namespace

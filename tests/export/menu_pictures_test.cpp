// The pictures the export composes the way the program does; checked once against the
// program's own screens on the demo issue, and held here on pictures whose every area has a
// colour of its own.
#include "kit/export/menu_pictures.h"

#include <gtest/gtest.h>

#include "kit/regions.h"

namespace kit::exporter {
namespace {

S13Picture Filled(uint8_t colour) {
  S13Picture picture;
  picture.pixels.assign(64000, colour);
  // The modulus keeps the values in 0..60. Colour 10 gets 30 as its first component here, which
  // the grey ramp's 20 can't be mistaken for.
  for (int i = 0; i < 768; ++i) picture.palette[i] = static_cast<uint8_t>(i % 61);
  return picture;
}

// Paints one region in a single colour, so that a pixel in the composed picture tells which source
// region it came from. The vector must hold exactly width times height bytes to match the region.
void Fill(S13Picture& picture, const Region& region, uint8_t colour) {
  PasteRegion(picture.pixels, region,
              std::vector<uint8_t>(size_t(region.width) * region.height, colour));
}

TEST(MenuPictures, ThumbnailsInTheMenusGreyRamp) {
  S13Picture page = Filled(7);
  // Just the top left 110 by 111 pixels are 99, so a crop that is shifted or too large would bring
  // in the surrounding 7.
  Fill(page, {0, 0, 110, 111}, 99);
  const IndexedImage thumbnail = PageThumbnail(page);
  EXPECT_EQ(thumbnail.width, 110);
  EXPECT_EQ(thumbnail.height, 111);
  EXPECT_EQ(thumbnail.pixels, std::vector<uint8_t>(110 * 111, 99));
  // The ramp covers colours 0..31 with twice the index, so 31 gives 62, still within 6 bits.
  // Colour 32 is the first to keep the page's own palette entry, which the check after the loop
  // holds.
  for (int i : {0, 5, 30, 31}) {
    EXPECT_EQ(thumbnail.palette_rgb[3 * i], Level6To8(static_cast<uint8_t>(2 * i))) << i;
    EXPECT_EQ(thumbnail.palette_rgb[3 * i + 2], Level6To8(static_cast<uint8_t>(2 * i))) << i;
  }
  EXPECT_EQ(thumbnail.palette_rgb[3 * 32], Level6To8(page.palette[3 * 32]));
}

TEST(MenuPictures, TheGameWindowAsAGameStarts) {
  S13Picture game = Filled(0);
  Fill(game, kEmptyPlayfieldRegion, 50);
  Fill(game, kLivesStripRegion, 64);  // first: the shadow's source lies inside it
  Fill(game, BrickTileRegion(4), 60);
  Fill(game, kBrickShadowRegion, 61);
  Fill(game, kPaddleRegion, 62);
  Fill(game, kBallRegion, 63);
  Fill(game, kLifeIconRegion, 65);
  S13Picture page = Filled(3);
  LevelRecord level;
  // 255 leaves a cell without a brick, so the single tile 4 set next is the only one drawn, taken
  // from the region filled with 60 above.
  for (auto& row : level.tiles) row.fill(255);
  level.tiles[0][0] = 4;  // column 1, row 1

  const IndexedImage shot = GameStartShot(game, &level, &page);
  ASSERT_EQ(shot.width, 110);
  ASSERT_EQ(shot.height, 113);
  // Takes screen coordinates, as the cases give them, and turns them into an index in the shot,
  // whose top left pixel is screen (105, 40). The point (105, 88) is thus 48 * 110 + 0 = 5280.
  // Valid points have x in 105..214 and y in 40..152.
  auto at = [&](int screen_x, int screen_y) {
    return shot.pixels[size_t(screen_y - 40) * 110 + screen_x - 105];
  };
  struct Case {
    const char* what;
    int x, y, colour;
  };
  // Several points come in pairs on both sides of an edge, so a shift by one pixel fails: the
  // paddle still shows at x 179 and the playfield at 180. Likewise the third life shows at x 141,
  // while 143 has the strip's own colour.
  const Case cases[] = {
      {"playfield", 150, 60, 50},
      {"the one pixel the opening leaves", 105, 88, 3},
      {"brick tile of column 1, row 1", 111, 45, 60},
      {"its shadow, one right and one down", 119, 48, 61},
      {"no brick in column 2", 120, 45, 50},
      {"paddle under the mouse at x 160", 161, 130, 62},
      {"paddle's right end", 179, 133, 62},
      {"right of the paddle", 180, 131, 50},
      {"ball on the paddle", 168, 128, 63},
      {"lives strip", 110, 150, 64},
      {"first life", 128, 139, 65},
      {"third life", 141, 145, 65},
      {"no fourth life", 143, 142, 64},
  };
  for (const Case& c : cases) EXPECT_EQ(at(c.x, c.y), c.colour) << c.what;
  // Colours 32..200 are the game's, the others the page's in the menu's grey ramp.
  EXPECT_EQ(shot.palette_rgb[3 * 100], Level6To8(game.palette[300]));
  // Colour 10 lies below the game's range, so it has the ramp's 2 * 10.
  EXPECT_EQ(shot.palette_rgb[3 * 10], Level6To8(20));
}

TEST(MenuPictures, TheInfoScreenWithItsWords) {
  S13Picture info = Filled(9);
  // Row 42 is the band's bottom row before the words are drawn. Its 77 is expected again in row
  // 36, which shows that the row is copied up before the letters cover it.
  for (int x = 0; x < 320; ++x) info.pixels[size_t(42) * 320 + x] = 77;  // row y + 6 of word 1
  S13Picture glyphs = Filled(0);
  // Cells count from A as 1, so S is 19. The other cells stay 0, which makes the remaining letters
  // blank.
  Fill(glyphs, InfoGlyphCell(19), 44);  // S, the first letter of "SCHEISSDING"
  const IndexedImage shot = InfoShot(info, &glyphs);
  auto at = [&](int x, int y) { return shot.pixels[size_t(y) * 320 + x]; };
  EXPECT_EQ(at(103, 37), 44) << "S at the start of the band's second row";
  EXPECT_EQ(at(107, 42), 44) << "S down to the band's bottom row";
  EXPECT_EQ(at(108, 40), 0) << "C has no glyph in this sheet";
  EXPECT_EQ(at(103, 36), 77) << "the band's top row holds its bottom row from before";
  EXPECT_EQ(at(102, 40), 9) << "left of the band";
  // The band starts at x 103 and is 11 * 5 = 55 pixels wide, so its last column is 157.
  EXPECT_EQ(at(158, 40), 9) << "right of the band (11 letters of 5 pixels)";
  EXPECT_EQ(at(300, 37), 0) << "the 9 at (300, 36)";
  EXPECT_EQ(InfoShot(info, nullptr).pixels[size_t(37) * 320 + 103], 0)
      << "without the sheet the words are blank";
}

}  // namespace
}  // namespace kit::exporter

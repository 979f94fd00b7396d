// Places on the pictures: the glyph cells fit the sheet, and cutting and pasting a
// region never reaches outside the picture.
#include <gtest/gtest.h>

#include <set>

#include "kit/regions.h"

namespace kit {
namespace {

TEST(Regions, GlyphCellsFillTheirRowsOfTheSheet) {
  EXPECT_EQ(TitleGlyphCell(1).x, 4);
  EXPECT_EQ(TitleGlyphCell(79).x + TitleGlyphCell(79).width, kScreenWidth);
  EXPECT_EQ(TitleExtraGlyphCell(8).x, 244);
  EXPECT_EQ(InfoGlyphCell(54).x + InfoGlyphCell(54).width, 270);
  EXPECT_EQ(BrickTileRegion(kBrickTileCodes - 1).x + 8, 318);
  // Every character of the two orders is distinct, so no slot is filled twice.
  std::set<uint8_t> title(kGlyphOrder.begin(), kGlyphOrder.end());
  title.insert(kGlyphOrderExtra.begin(), kGlyphOrderExtra.end());
  EXPECT_EQ(title.size(), 87u);
  EXPECT_EQ(std::set<uint8_t>(kInfoGlyphOrder.begin(), kInfoGlyphOrder.end()).size(), 54u);
}

TEST(Regions, CutAndPasteStayInsideThePicture) {
  std::vector<uint8_t> picture(320 * 200, 0);
  const Region corner{318, 198, 4, 4};  // half outside, right and bottom
  const std::vector<uint8_t> ink(16, 9);
  PasteRegion(picture, corner, ink);
  EXPECT_EQ(picture[198 * 320 + 318], 9);
  EXPECT_EQ(picture[199 * 320 + 319], 9);
  EXPECT_EQ(picture[197 * 320 + 319], 0);
  const std::vector<uint8_t> cut = CutRegion(picture, corner);
  EXPECT_EQ(cut, (std::vector<uint8_t>{9, 9, 0, 0, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(CutRegion(picture, {-2, -2, 2, 2}), std::vector<uint8_t>(4, 0));
}

}  // namespace
}  // namespace kit

// The three tables in the program's own string form.
#include <gtest/gtest.h>

#include "formats/catalogue_tables.h"
#include "tests/formats/demo_catalogue.h"

namespace formats {
namespace {

// Each string takes a slot of 256 bytes, so an entry's number times 256 is its offset. "Zorbanoid"
// has 9 letters: the slot starts with 9, the text fills bytes 1 to 9, and byte 10 is zero again.
TEST(CatalogueTables, StringsAreALengthByteAndTheTextIn256Bytes) {
  const Catalogue c = test::DemoCatalogue();
  const std::vector<uint8_t> titles = EncodeTitleTable(c);
  ASSERT_EQ(titles.size(), 84u * 256u);
  const size_t game = EntryNumber(3, 0) * 256u;
  EXPECT_EQ(titles[game], 9);
  EXPECT_EQ(std::string(titles.begin() + game + 1, titles.begin() + game + 10), "Zorbanoid");
  EXPECT_EQ(titles[game + 10], 0);
  EXPECT_EQ(EncodeListIdTable(c)[EntryNumber(3, 0)], 6);
  const std::vector<uint8_t> items = EncodeItemTable(c);
  EXPECT_EQ(items.size(), 125u * 256u);
  // An empty item keeps its slot and has the length 0, so the items after it do not move.
  EXPECT_EQ(items[ItemNumber(6, 4) * 256u], 0);
}

TEST(CatalogueTables, DecodeReadsWhatEncodeWrote) {
  Catalogue c = test::DemoCatalogue();
  // 255 is the largest length one byte can state, and with that byte the text fills the slot of
  // 256 with no padding.
  c.titles[83] = std::string(255, '\xDB');
  const std::vector<uint8_t> bytes = EncodeCatalogueTables(c);
  ASSERT_EQ(bytes.size(), kCatalogueTablesBytes);
  Catalogue back;
  std::string error;
  ASSERT_TRUE(DecodeCatalogueTables(bytes, back, error)) << error;
  EXPECT_EQ(back, c);
  EXPECT_EQ(EncodeCatalogueTables(back), bytes);
}

TEST(CatalogueTables, RefusesWhatNoCatalogueHolds) {
  std::vector<uint8_t> bytes = EncodeCatalogueTables(test::DemoCatalogue());
  Catalogue back;
  std::string error;
  EXPECT_FALSE(DecodeCatalogueTables(std::span(bytes).first(bytes.size() - 1), back, error));
  // The whole is 84 * 256 + 84 + 125 * 256 = 53588 bytes. The input is one byte short of that, so
  // the message names the size required, not the size given.
  EXPECT_NE(error.find("53588 bytes"), std::string::npos) << error;

  std::vector<uint8_t> wrong_list = bytes;
  // The sub-list numbers follow the titles with one byte per entry, and 26 is the first number
  // above the range.
  wrong_list[kTitleTableBytes + EntryNumber(2, 3)] = 26;
  EXPECT_FALSE(DecodeCatalogueTables(wrong_list, back, error));
  EXPECT_EQ(error, "entry 3 of page 2 names sub-list 26; the lists are numbered 1 to 25");

  std::vector<uint8_t> code_zero = bytes;
  // The items come after titles and sub-list numbers. Byte 0 of the slot is the length, so + 2 is
  // the second character of "Spiel-Anleitung"; a zero there lies inside the text, unlike the zeros
  // that pad a slot.
  code_zero[kTitleTableBytes + kListIdTableBytes + ItemNumber(6, 1) * 256 + 2] = 0;
  EXPECT_FALSE(DecodeCatalogueTables(code_zero, back, error));
  EXPECT_EQ(error, "item 1 of list 6 holds a code 0, which is no text");
}

}  // namespace
}  // namespace formats

// The catalogue's text form: the demo's page files read as one catalog.txt, written back the same,
// and every fault refused with its file and line.
#include <gtest/gtest.h>

#include "formats/catalogue_text.h"
#include "tests/formats/demo_catalogue.h"

namespace formats {
namespace {

TEST(CatalogueText, ReadsTheDemoCatalogue) {
  const Catalogue c = test::DemoCatalogue();
  EXPECT_EQ(c.Title(3, 0), "Zorbanoid");
  EXPECT_EQ(c.ListId(3, 0), 6);
  EXPECT_EQ(c.Item(6, 1), "Spiel-Anleitung");
  EXPECT_EQ(c.Item(6, 3), "Starte ab Levelcode");
  EXPECT_EQ(c.Item(6, 4), "");
  EXPECT_EQ(c.ListId(5, 11), 18);
  EXPECT_EQ(c.Item(3, 6), "");
  // Umlauts arrive in code page 437: "Nebelfront 2 Lösung" holds ö as 148.
  EXPECT_EQ(c.Item(9, 1), "Nebelfront 2 L\x94sung");
  // With no pictures given, PictureButtonsOf still answers: entry 11 of page 6 gets the buttons 6
  // to 10, and an entry without pictures gets 255 in all five places.
  EXPECT_FALSE(c.pictures.has_value());
  EXPECT_EQ(c.PictureButtonsOf(6, 11, 0), (std::array<uint8_t, 5>{6, 7, 8, 9, 10}));
  EXPECT_EQ(c.PictureButtonsOf(1, 0, 0), (std::array<uint8_t, 5>{255, 255, 255, 255, 255}));
}

// Each change is a case the text form could easily lose: characters outside ASCII, a gap in a
// list, leading blanks, a list shared by two entries, and picture lines with unused places. The
// catalogue must come back equal, not merely parse.
TEST(CatalogueText, WritesWhatItReadsBack) {
  Catalogue c = test::DemoCatalogue();
  // The literal is split after \xE1 because the e that follows is a hexadecimal digit and would be
  // read as part of the escape.
  c.titles[5] =
      "Gr\x81\xE1"
      "e \xAB\x01\xAB";                            // ü, ß, «, ☺
  c.items[ItemNumber(1, 2)] = "";                  // an empty item before others
  c.items[ItemNumber(1, 1)] = "  leading spaces";  // kept as they are
  c.list_ids[EntryNumber(4, 0)] = 12;              // shares list 12 with page 4 entry 7
  c.pictures = std::vector<PictureArticle>{{1, 2, 0, {3, kNoPicture, 200, kNoPicture, 0}}};
  const std::string text = FormatCatalogueText(c);
  Catalogue back;
  std::string error;
  ASSERT_TRUE(ParseCatalogueText(text, "catalog.txt", back, error)) << error << "\n" << text;
  EXPECT_EQ(back, c);

  // An empty set of pictures is not the same as none given: the article that had the buttons 6 to
  // 10 above now has no picture. The text therefore has to carry the difference.
  c.pictures = std::vector<PictureArticle>{};
  ASSERT_TRUE(ParseCatalogueText(FormatCatalogueText(c), "catalog.txt", back, error)) << error;
  EXPECT_EQ(back, c);
  EXPECT_EQ(back.PictureButtonsOf(6, 11, 0)[0], kNoPicture);
}

// Puts a UTF-8 byte order mark in front and a carriage return before each line feed, as Windows
// editors do. Neither may end up in a title, which the comparison with the plain demo shows.
TEST(CatalogueText, AcceptsByteOrderMarkAndCarriageReturns) {
  std::string text = "\xEF\xBB\xBF";
  for (char c : test::DemoCatalogueText()) {
    if (c == '\n') text += '\r';
    text += c;
  }
  Catalogue c;
  std::string error;
  ASSERT_TRUE(ParseCatalogueText(text, "catalog.txt", c, error)) << error;
  EXPECT_EQ(c, test::DemoCatalogue());
}

// One fault planted in the demo's text and the error it must give. The field at is looked up in
// the changed text, since the line in error need not be the one that was replaced.
struct Fault {
  std::string name;
  std::string replace;  // a line of the demo's text ...
  std::string with;     // ... and what stands there instead
  std::string at;       // the line in error
  std::string message;  // a part of the error
};

// Replaces only the first place where the line occurs. It throws when there is none, so a change
// to the demo's page files shows up as the missing line and not as a puzzling parse result.
std::string WithLine(std::string text, const std::string& line, const std::string& replacement) {
  const size_t at = text.find(line);
  if (at == std::string::npos) throw std::runtime_error("no line " + line);
  return text.replace(at, line.size(), replacement);
}

// Counts the line feeds before the first occurrence and adds 1, so a match in the first line gives
// 1. The line must occur in the text.
int LineOf(const std::string& text, const std::string& line) {
  const size_t at = text.find(line);
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

class CatalogueTextFault : public testing::TestWithParam<Fault> {};

TEST_P(CatalogueTextFault, NamesFileAndLine) {
  const Fault& fault = GetParam();
  const std::string demo = test::DemoCatalogueText();
  const std::string text = WithLine(demo, fault.replace, fault.with);
  Catalogue c;
  std::string error;
  ASSERT_FALSE(ParseCatalogueText(text, "issue/catalog.txt", c, error));
  const std::string where = "issue/catalog.txt:" + std::to_string(LineOf(text, fault.at));
  EXPECT_EQ(error.substr(0, where.size() + 2), where + ": ") << error;
  EXPECT_NE(error.find(fault.message), std::string::npos) << error;
}

// Some faults show only on a later line than the change. ShortPage blanks the last entry of page
// 3, which is noticed at the "page 4" line, so that is the line named. ItemWithoutList and
// SixItems replace one line by two, and the second is at fault. SharedListGivenTwice is refused
// for repeating the items, not for sharing list 6; the round trip above has two entries on one
// list.
INSTANTIATE_TEST_SUITE_P(
    Faults, CatalogueTextFault,
    testing::Values(
        Fault{"NotCodePage437", "entry 1 | Spiele-Editorial", "entry 1 | Spiele \xE2\x82\xAC",
              "entry 1 | Spiele", "U+20AC, which code page 437 does not have"},
        Fault{"ControlCharacter", "entry 1 | Spiele-Editorial", "entry 1 | Spiele\tEditorial",
              "entry 1 | Spiele", "U+0009"},
        Fault{"BadUtf8", "entry 1 | Spiele-Editorial", "entry 1 | Spiele\xC3", "entry 1 | Spiele",
              "not valid UTF-8"},
        Fault{"TooLong", "entry 1 | Spiele-Editorial", "entry 1 | " + std::string(256, 'x'),
              "entry 1 | x", "at most 255"},
        Fault{"ListAbove25", "entry 0 list 6 | Zorbanoid", "entry 0 list 26 | Zorbanoid",
              "entry 0 list 26", "numbered 1 to 25"},
        Fault{"EntryOutOfOrder", "entry 1 | Spiele-Editorial", "entry 2 | Spiele-Editorial",
              "entry 2 | Spiele-Editorial", "entry 2 where entry 1 comes next"},
        Fault{"ItemWithoutList", "entry 1 | Spiele-Editorial",
              "entry 1 | Spiele-Editorial\n  item 1 | Stray", "  item 1 | Stray",
              "belongs to an entry with a sub-list"},
        Fault{"SixItems", "  item 5 | Animation", "  item 5 | Animation\n  item 6 | Zuviel",
              "  item 6 | Zuviel", "at most five items"},
        Fault{"SharedListGivenTwice", "entry 1 | Spiele-Editorial",
              "entry 1 list 6 | Spiele-Editorial\n  item 1 | Nochmal", "  item 1 | Nochmal",
              "are given at line"},
        Fault{"PageOutOfOrder", "page 3\n", "page 4\n", "page 4\n",
              "page 4 where page 3 comes next"},
        Fault{"ShortPage", "entry 13 | So werten wir", "", "page 4", "has 13 entries"},
        Fault{"UnknownLine", "entry 1 | Spiele-Editorial", "eintrag 1 | Spiele-Editorial",
              "eintrag 1", "expected a page, entry, item or pictures line"},
        Fault{"BadPictures", "entry 1 | Spiele-Editorial",
              "pictures 3 1 0 | 1 2 3\nentry 1 | Spiele-Editorial", "pictures 3 1 0",
              "a pictures line is"},
        Fault{"PictureTooHigh", "entry 1 | Spiele-Editorial",
              "pictures 3 1 0 | 1 2 3 4 255\nentry 1 | Spiele-Editorial", "pictures 3 1 0",
              "0 to 254"}),
    [](const testing::TestParamInfo<Fault>& p) { return p.param.name; });

// These faults belong to no single line, so the message has the file name alone and no line number
// after it.
TEST(CatalogueText, FileFaultsNameTheFile) {
  Catalogue c;
  std::string error;
  EXPECT_FALSE(ParseCatalogueText("# nothing\n", "x.txt", c, error));
  EXPECT_EQ(error, "x.txt: no \"page 1\" line; is this a catalogue?");
  const std::string demo = test::DemoCatalogueText();
  // Cutting the text just before "page 6" leaves five complete pages, so nothing is wrong until
  // the text ends.
  EXPECT_FALSE(ParseCatalogueText(demo.substr(0, demo.find("page 6")), "x.txt", c, error));
  EXPECT_EQ(error, "x.txt: ends after page 5; a catalogue has six pages");
}

}  // namespace
}  // namespace formats

/*
 * Checks how article records become the lines a reader sees, each a list of runs with an ink and
 * UTF-8 text. Record and Bytes build the input, ShowArticle turns it into lines, and the tests
 * compare the runs or, through PlainText, the text alone. Besides whole records, they cover empty
 * and cut ones and the limit on the number of lines.
 */
#include "kit/export/shown_article.h"

#include <gtest/gtest.h>

#include "formats/article_scramble.h"

namespace kit::exporter {
namespace {

ArticleRecord Record(const std::vector<uint8_t>& text) {
  // The text goes in plain, while the second byte has to be scrambled. The length is a single
  // byte, so a text may have at most 255 bytes.
  return {static_cast<uint8_t>(text.size()), ScrambleArticleByte(' '), text};
}

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// The ink each colour code gives on the reader's cells, from the reader's own colour table.
TEST(ShownArticle, EveryColourCodeGivesItsInk) {
  // Indexed by code minus 240, so 240 gives ink 15, 241 gives 9 and 248 gives 0.
  const int inks[16] = {15, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7};
  for (int code = 240; code <= 255; ++code) {
    EXPECT_EQ(InkOfColourCode(static_cast<uint8_t>(code)), inks[code - 240]) << code;
  }
}

TEST(ShownArticle, LinesAsTheReaderShowsThem) {
  struct Case {
    const char* what;
    std::vector<uint8_t> text;
    ShownLine shown;
  };
  std::vector<uint8_t> long_line(60, 'a');
  // Index 52 is the 53rd column, the first one not shown, so a limit one too high would let the b
  // through.
  long_line[52] = 'b';
  // The two codes take no column: 51 letters x and the y make 52, and the z is cut. Were codes
  // counted, the y would be lost as well.
  std::vector<uint8_t> codes_do_not_count = {242};
  for (int i = 0; i < 51; ++i) codes_do_not_count.push_back('x');
  codes_do_not_count.insert(codes_do_not_count.end(), {241, 'y', 'z'});
  // The line is already full when code 244 comes, so neither the y nor an empty run in a new ink
  // may appear.
  std::vector<uint8_t> late_code(52, 'x');
  late_code.insert(late_code.end(), {244, 'y'});
  const Case cases[] = {
      {"plain", Bytes("Hallo"), {{15, "Hallo"}}},
      {"a code at the start colours the first column", {243, 'A', 'b'}, {{11, "Ab"}}},
      {"two codes in a row: the second decides", {241, 246, 'C'}, {{14, "C"}}},
      {"runs change with each code", {'a', 242, 'b', 240, 'c'}, {{15, "a"}, {10, "b"}, {15, "c"}}},
      {"blanks join the run before them", {242, 'a', ' ', ' ', 241, 'b'}, {{10, "a  "}, {9, "b"}}},
      {"trailing blanks are dropped", Bytes("ab   "), {{15, "ab"}}},
      {"52 columns are shown", long_line, {{15, std::string(52, 'a')}}},
      {"colour codes take no column", codes_do_not_count, {{10, std::string(51, 'x')}, {9, "y"}}},
      {"a code after the 52nd column changes nothing", late_code, {{15, std::string(52, 'x')}}},
      {"code page 437", {0x84, 0xE1, 0xC4, 0x01}, {{15, "äß─☺"}}},
      {"byte 0 shows as a blank", {'a', 0, 'b'}, {{15, "a b"}}},
      {"ink 0 hides text but keeps it", {248, 'x'}, {{0, "x"}}},
  };
  for (const Case& c : cases) {
    Article article;
    article.records.push_back(Record(c.text));
    const std::vector<ShownLine> lines = ShowArticle(article);
    // The sizes are asserted before the runs are indexed, since a missing line or run would
    // otherwise be read out of bounds.
    ASSERT_EQ(lines.size(), 1u) << c.what;
    ASSERT_EQ(lines[0].size(), c.shown.size()) << c.what;
    for (size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_EQ(lines[0][i].ink, c.shown[i].ink) << c.what << ", run " << i;
      EXPECT_EQ(lines[0][i].text, c.shown[i].text) << c.what << ", run " << i;
    }
  }
}

TEST(ShownArticle, RecordsThatDoNotHoldAWholeLine) {
  Article article;
  // A record of length 0 shows its second byte.
  article.records.push_back({0, ScrambleArticleByte('Q'), {}});
  // Here the second byte is a blank, which is dropped as a trailing one, so the line has no runs
  // at all.
  article.records.push_back({0, ScrambleArticleByte(' '), {}});
  // A record cut short after its length, second and first text bytes.
  article.trailing = {5, ScrambleArticleByte('x'), ScrambleArticleByte('H'),
                      ScrambleArticleByte('i')};
  // The cut record gives the third line. It announces 5 bytes but shows the two that are there,
  // and its second byte x stays hidden because the length isn't 0.
  const std::vector<ShownLine> lines = ShowArticle(article);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(PlainText(lines[0]), "Q");
  EXPECT_TRUE(lines[1].empty());
  EXPECT_EQ(PlainText(lines[2]), "Hi");

  Article cut_after_length;
  // With nothing after the length byte, the record still counts as a line, an empty one.
  cut_after_length.trailing = {7};
  ASSERT_EQ(ShowArticle(cut_after_length).size(), 1u);
  EXPECT_TRUE(ShowArticle(cut_after_length)[0].empty());

  EXPECT_EQ(ShowArticle(Article{}).size(), 1u) << "an empty file is one blank line";
}

TEST(ShownArticle, TheReaderReadsAtMost1001Lines) {
  Article article;
  for (int i = 0; i < 1005; ++i) article.records.push_back(Record(Bytes(std::to_string(i))));
  const std::vector<ShownLine> lines = ShowArticle(article);
  ASSERT_EQ(lines.size(), 1001u);
  EXPECT_EQ(PlainText(lines.back()), "1000");
}

}  // namespace
}  // namespace kit::exporter

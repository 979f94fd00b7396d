#include <gtest/gtest.h>

#include "machine/vga.h"
#include "reader/reader_screen.h"
#include "reader/reader_state.h"
#include "reader_fixture.h"

namespace reader_test {
namespace {

std::string Code(int code) {
  return std::string(1, static_cast<char>(code));
}

class DrawArticleTest : public ReaderTest {
 protected:
  // Expects the cell of column c (1 to 52) of text row k to show glyph ch in ink on colour 0.
  void ExpectCell(int k, int c, uint8_t ch, uint8_t ink, const std::string& what) {
    for (int r = 0; r < 12; ++r) {
      for (int bit = 0; bit < 8; ++bit) {
        bool inked = FontRow(ch, r) & (0x80 >> bit);
        int x = 8 * (13 + c) + bit, y = 10 + 15 * k + r;
        ASSERT_EQ(PixelColour(machine, x, y), inked ? ink : 0)
            << what << ": row " << k << " column " << c << " pixel " << bit << "," << r;
      }
    }
  }
  void ExpectBlankCell(int k, int c, const std::string& what) { ExpectCell(k, c, ' ', 0, what); }
};

TEST_F(DrawArticleTest, EveryColourCodeGivesItsInk) {
  struct Case {
    int code;
    uint8_t ink;
  } cases[] = {
      {240, 15}, {241, 9}, {242, 10}, {243, 11}, {244, 12}, {245, 13}, {246, 14}, {247, 15},
      {248, 0},  {249, 1}, {250, 2},  {251, 3},  {252, 4},  {253, 5},  {254, 6},  {255, 7},
  };
  std::vector<std::string> lines;
  for (const Case& c : cases) lines.push_back("A" + Code(c.code) + "Bc");
  OpenArticle(lines);
  DrawArticle();
  for (int k = 0; k < 16; ++k) {
    std::string what = "code " + std::to_string(cases[k].code);
    ExpectCell(k, 1, 'A', 15, what);
    ExpectCell(k, 2, 'B', cases[k].ink, what);
    ExpectCell(k, 3, 'c', cases[k].ink, what);
    ExpectBlankCell(k, 4, what);
  }
}

TEST_F(DrawArticleTest, CodesTakeNoColumnAndTheLastOfSeveralDecides) {
  OpenArticle({
      Code(242) + "Gruen",                 // a leading code: the first character in column 1
      "ab" + Code(241) + Code(244) + "c",  // two codes in a row: the second decides
      Code(243) + "x" + Code(240) + "y",   // back to white
  });
  DrawArticle();
  ExpectCell(0, 1, 'G', 10, "leading code");
  ExpectCell(0, 5, 'n', 10, "leading code");
  ExpectCell(1, 2, 'b', 15, "before the codes");
  ExpectCell(1, 3, 'c', 12, "after two codes");
  ExpectCell(2, 1, 'x', 11, "cyan");
  ExpectCell(2, 2, 'y', 15, "white again");
}

TEST_F(DrawArticleTest, OnlyTheFirst52CharactersAreShown) {
  std::string line = std::string(52, 'm') + Code(241) + "zzzzzzz";
  OpenArticle({line});
  DrawArticle();
  ExpectCell(0, 1, 'm', 15, "first column");
  ExpectCell(0, 52, 'm', 15, "a code after column 52 changes nothing");
  // Nothing is drawn to the right of the text panel.
  for (int r = 0; r < 12; ++r) EXPECT_EQ(machine.Plane(0)[(10 + r) * 80 + 66], 0);
}

TEST_F(DrawArticleTest, ALineWithMoreThanEightCodesShowsBlankColumnsAfterItsLastByte) {
  std::string line;
  for (int i = 0; i < 10; ++i) line += Code(i % 2 ? 240 : 246) + "kl" + std::string(3, 'k');
  ASSERT_EQ(line.size(), 60u);  // 10 codes and 50 characters
  std::vector<std::string> lines = {std::string(52, '#'), line};
  lines.resize(30, "weiter");
  OpenArticle(lines);
  DrawArticle();
  ExpectCell(0, 52, '#', 15, "before the scroll");
  BottomLine = 24;  // line 1 moves to text row 0, over the 52 characters of line 0
  DrawArticle();
  ExpectCell(0, 1, 'k', 14, "first character");
  ExpectCell(0, 50, 'k', 15, "last character");
  ExpectBlankCell(0, 51, "past the line's last byte");
  ExpectBlankCell(0, 52, "past the line's last byte");
}

TEST_F(DrawArticleTest, BottomLineIsBroughtIntoRange) {
  struct Case {
    int lines;
    uint16_t before, after;
  } cases[] = {
      {10, 0, 23}, {10, 500, 23}, {50, 5, 23}, {50, 49, 49}, {50, 60, 49}, {50, 65535, 49},
  };
  for (const Case& c : cases) {
    ResetMachine();
    std::vector<std::string> lines;
    for (int i = 0; i < c.lines; ++i) lines.push_back("Zeile " + std::to_string(i));
    OpenArticle(lines);
    BottomLine = c.before;
    DrawArticle();
    EXPECT_EQ(BottomLine, c.after) << c.lines << " lines, from " << c.before;
    // The bottom text row shows line BottomLine, whose text ends in its number.
    std::string shown = std::to_string(c.after);
    if (c.after < c.lines) {
      ExpectCell(23, 7, static_cast<uint8_t>(shown[0]), 15, "bottom row");
    } else {
      ExpectBlankCell(23, 1, "past the end");
    }
  }
}

TEST_F(DrawArticleTest, TheRowsBetweenLinesKeepTheBackground) {
  WriteIssueFile("pics/layout1.new", PlanarBytes(6));
  OpenArticle({"ABC", "DEF"});
  LoadPlanarPicture(".\\pics\\layout1.new");
  DrawArticle();
  for (int y : {22, 23, 24}) EXPECT_EQ(PixelColour(machine, 8 * 14, y), 6) << "row " << y;
  // The text cells themselves are colour 0 where there is no ink.
  EXPECT_EQ(PixelColour(machine, 8 * 14 + 1, 10 + 1), (FontRow('A', 1) & 0x40) ? 15 : 0);
}

}  // namespace
}  // namespace reader_test

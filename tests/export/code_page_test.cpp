// The characters of the magazine's texts: every byte an article can show, through the whole
// export, against the code page 437 chart.
#include <gtest/gtest.h>

#include "kit/export/export_files.h"
#include "kit/export/shown_article.h"
#include "kit/utf8.h"

namespace kit::exporter {
namespace {

// The chart, sixteen characters a row; byte 0 shows as a blank, byte 255 is the no-break space.
const char* const kChart[16] = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼", "►◄↕‼¶§▬↨↑↓→←∟↔▲▼",  " !\"#$%&'()*+,-./", "0123456789:;<=>?",
    "@ABCDEFGHIJKLMNO", "PQRSTUVWXYZ[\\]^_", "`abcdefghijklmno",  "pqrstuvwxyz{|}~⌂",
    "ÇüéâäàåçêëèïîìÄÅ", "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",  "áíóúñÑªº¿⌐¬½¼¡«»",  "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧", "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",  "αßΓπΣσµτΦΘΩδ∞φε∩",  "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0"};

std::vector<char32_t> ChartCharacters() {
  std::vector<char32_t> characters;
  for (const char* row : kChart) {
    const std::string_view text(row);
    size_t offset = 0;
    char32_t c = 0;
    while (offset < text.size() && DecodeUtf8(text, offset, c)) characters.push_back(c);
  }
  return characters;
}

TEST(CodePage, EveryByteShowsItsCharacter) {
  const std::vector<char32_t> chart = ChartCharacters();
  ASSERT_EQ(chart.size(), 256u);
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(ShownCharacter(static_cast<uint8_t>(byte)), chart[byte]) << "byte " << byte;
  }
}

// Bytes 1..239, thirty a line and each followed by a colour code, through the text export:
// the characters come out as UTF-8 and the codes, which take no column, vanish.
TEST(CodePage, TheTextExportWritesEveryCharacterAsUtf8) {
  const std::vector<char32_t> chart = ChartCharacters();
  Article file;
  std::string expected = "Zeichen\n\n";
  for (int start = 1; start < 240; start += 30) {
    ArticleRecord record;
    for (int byte = start; byte < std::min(start + 30, 240); ++byte) {
      record.text.push_back(static_cast<uint8_t>(byte));
      record.text.push_back(static_cast<uint8_t>(240 + byte % 16));
      AppendUtf8(expected, chart[byte]);
    }
    record.length = static_cast<uint8_t>(record.text.size());
    file.records.push_back(record);
    expected += "\n";
  }
  IssueContent issue;
  ArticleView article;
  article.stem = "A00-0";
  article.title = "Zeichen";
  article.lines = ShowArticle(file);
  issue.articles.push_back(article);
  EXPECT_EQ(BuildTextExport(issue, ExportContext{}).at("A00-0.txt"), expected);
}

}  // namespace
}  // namespace kit::exporter

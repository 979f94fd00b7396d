// The article's text form: characters of code page 437, escapes, colour codes by ink colour,
// and errors that name the line.
#include <gtest/gtest.h>

#include "formats/article_scramble.h"
#include "kit/cp437.h"
#include "kit/formats.h"

namespace kit {
namespace {

// Gives the bytes of the first record only, so callers pass a single line. Text without records
// gives an empty vector, and a parse failure is reported with its message while the test goes on.
std::vector<uint8_t> LineBytes(const std::string& text) {
  Article article;
  std::string error;
  EXPECT_TRUE(ParseArticleText(text, article, error)) << error;
  return article.records.empty() ? std::vector<uint8_t>{} : article.records[0].text;
}

// Inks 0 to 7 are code 248 + ink, inks 9 to 14 are 232 + ink, and 15 is 240. So ink 9 gives 241
// and ink 7 gives 255. Ink 8 has no code, and 247 belongs to no ink.
TEST(ArticleText, InkCodesFollowTheColourTable) {
  const std::pair<int, int> ink_to_code[] = {{15, 240}, {9, 241},  {10, 242}, {11, 243}, {12, 244},
                                             {13, 245}, {14, 246}, {0, 248},  {1, 249},  {2, 250},
                                             {3, 251},  {4, 252},  {5, 253},  {6, 254},  {7, 255}};
  for (auto [ink, code] : ink_to_code) {
    EXPECT_EQ(LineBytes("{ink " + std::to_string(ink) + "}\n"), std::vector<uint8_t>{uint8_t(code)})
        << "ink " << ink;
  }
}

TEST(ArticleText, CharactersAndEscapesGiveTheirBytes) {
  // The input is UTF-8 and the result code page 437, so the two bytes of 'ä' become the single
  // byte 132. "{{" stands for one '{', while a '}' on its own needs no escape. Numbers in braces
  // are decimal and may be shorter than three digits.
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"Az 09~", {'A', 'z', ' ', '0', '9', '~'}}, {"äöüÄÖÜß", {132, 148, 129, 142, 153, 154, 225}},
      {"⌂ÇαΩ∩", {127, 128, 224, 234, 239}},       {"{{x}", {'{', 'x', '}'}},
      {"{000}{31}{240}{255}", {0, 31, 240, 255}}, {"a{ink 9}b", {'a', 241, 'b'}},
  };
  for (const auto& [text, bytes] : cases)
    EXPECT_EQ(LineBytes(std::string(text) + "\n"), bytes) << text;
}

TEST(ArticleText, Cp437TableMapsBothWays) {
  // Going there and back for all 256 bytes also proves that no two bytes share a character, since
  // one of them would then come back as the other.
  for (int b = 0; b < 256; ++b) {
    uint8_t back = 0;
    ASSERT_TRUE(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(b)), back)) << b;
    EXPECT_EQ(back, b);
  }
  EXPECT_EQ(Cp437ToUnicode(0xE1), U'ß');
  EXPECT_EQ(Cp437ToUnicode(0xFF), U'\u00A0');
  uint8_t byte = 0;
  EXPECT_FALSE(UnicodeToCp437(U'€', byte));
}

// The text the formatter writes parses back to the same text.
TEST(ArticleText, FormattedTextIsStable) {
  // These are already in the form the formatter writes: {031} rather than {31}, and {241} rather
  // than {ink 9}. The {long} line has 61 characters, one over the usual 60. The {partial} bytes
  // announce a length of 5, which takes 7 bytes with the two leading ones, but only 3 are there.
  const char* texts[] = {
      "",
      "\n",
      "Hallo {241}Welt{{}\n\n{n0:065}\nab{b1:066}\n",
      "{000}{031}{240}{247}{255} ÄÖÜ äöü ß\n",
      "{long}"
      "0123456789012345678901234567890123456789012345678901234567890\n",
      "x\n{partial:05 01 02}\n",
  };
  for (const char* text : texts) {
    Article article;
    std::string error;
    ASSERT_TRUE(ParseArticleText(text, article, error)) << error;
    EXPECT_EQ(FormatArticleText(article), text);
    Article again;
    // The detour through the file's bytes shows that nothing in the text is lost when it is
    // encoded.
    ASSERT_TRUE(DecodeArticle(EncodeArticle(article), again, error));
    EXPECT_EQ(FormatArticleText(again), text);
  }
}

// An empty line is a record of length 0 whose second byte is the stored space, so the reader
// shows it blank; other lines keep the stored space in their unused second byte.
TEST(ArticleText, EmptyAndOneCharacterLinesEncodeAsTheReaderExpects) {
  Article article;
  std::string error;
  ASSERT_TRUE(ParseArticleText("\nx\n{n0:120}\n", article, error));
  const uint8_t s = ScrambleArticleByte(' ');
  // The length bytes 0, 1 and 0 are stored plain. The number in {n0:120} is the unscrambled value,
  // 120 being 'x', and becomes the second byte of an empty record.
  EXPECT_EQ(EncodeArticle(article),
            (Bytes{0, s, 1, s, ScrambleArticleByte('x'), 0, ScrambleArticleByte('x')}));
}

TEST(ArticleText, LinesEndWithNewlineOrCrLf) {
  Article article;
  std::string error;
  // The carriage return is not stored, the blank line counts as a record, and "cd" is taken
  // although no newline ends it.
  ASSERT_TRUE(ParseArticleText("ab\r\n\r\ncd", article, error));
  ASSERT_EQ(article.records.size(), 3u);
  EXPECT_EQ(article.records[0].text, (std::vector<uint8_t>{'a', 'b'}));
  EXPECT_TRUE(article.records[1].text.empty());
  EXPECT_EQ(article.records[2].text, (std::vector<uint8_t>{'c', 'd'}));
}

TEST(ArticleText, BadLinesAreErrorsNamingTheLine) {
  const std::string sixty_one(61, 'x');
  const std::pair<std::string, std::string> cases[] = {
      {"ok\n" + sixty_one + "\n", "line 2: 61 bytes, more than the 60"},
      {"ok\nPreis: 5€\n", "line 2: the character € (U+20AC)"},
      {"°\n", "line 1: the character ° (U+00B0)"},
      {"a{ink 8}\n", "line 1: {ink 8}: colour 8"},
      {"a{ink 16}\n", "line 1: {ink 16}: the ink colour is a number from 0 to 15"},
      {"a{ink -11}\n", "line 1: {ink -11}: the ink colour is a number from 0 to 15"},
      {"{-1}\n", "line 1: unknown {-1}"},
      {"{n0:-1}\n", "line 1: {n0:NNN} needs a number from 0 to 255"},
      {"\n\na{bold}\n", "line 3: unknown {bold}"},
      {"{256}\n", "line 1: unknown {256}"},
      {"a{b\n", "line 1: a '{' without its '}'"},
      {"a{b1:065}b\n", "line 1: {b1:NNN} must end the line"},
      {"{b1:065}\n", "line 1: {b1:NNN} belongs after the text"},
      {"{n0:065} and more\n", "line 1: {n0:NNN} stands alone"},
      {"\xC3\n", "line 1: the text is not valid UTF-8"},
      {"{partial:02 41 41 41}\n", "line 1: {partial:...} must hold a record cut short"},
      {"{partial:05}\nx\n", "line 2: nothing may follow"},
      {"{unread}\n", "line 1: {unread} belongs once, after exactly 1001 lines"},
  };
  for (const auto& [text, message] : cases) {
    Article article;
    std::string error;
    EXPECT_FALSE(ParseArticleText(text, article, error)) << text;
    // Only part of the message is compared, so its remaining words can change without breaking the
    // test.
    EXPECT_NE(error.find(message), std::string::npos) << "got: " << error;
  }
}

TEST(ArticleText, AtMost1001Lines) {
  std::string text;
  for (int i = 0; i < 1001; ++i) text += "a\n";
  Article article;
  std::string error;
  ASSERT_TRUE(ParseArticleText(text, article, error)) << error;
  EXPECT_EQ(article.records.size(), 1001u);
  // One more plain line is number 1002 and is refused; {unread}, by the errors above, has its
  // place after exactly 1001 lines.
  EXPECT_FALSE(ParseArticleText(text + "b\n", article, error));
  EXPECT_NE(error.find("line 1002: more than 1001 lines"), std::string::npos) << error;
}

}  // namespace
}  // namespace kit

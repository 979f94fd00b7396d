// Article files: records of a length byte, a second byte and scrambled text, and the trip
// from file to text and back that must lose nothing.
#include <gtest/gtest.h>

#include <random>

#include "formats/article_scramble.h"
#include "kit/formats.h"

namespace kit {
namespace {

TEST(ArticleFile, StoredSpaceDecodesTo32AndScrambleIsItsOwnInverse) {
  EXPECT_EQ(ScrambleArticleByte(ScrambleArticleByte(' ')), 32);
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(ScrambleArticleByte(ScrambleArticleByte(static_cast<uint8_t>(b))), b);
  }
  const Bytes file = {1, ScrambleArticleByte(' '), ScrambleArticleByte(' ')};
  Article article;
  std::string error;
  ASSERT_TRUE(DecodeArticle(file, article, error));
  ASSERT_EQ(article.records.size(), 1u);
  EXPECT_EQ(article.records[0].text, std::vector<uint8_t>{32});
}

TEST(ArticleFile, RecordsFollowEachOtherWithUnscrambledLengths) {
  const uint8_t s = ScrambleArticleByte(' ');
  // "Hi" (n 2), an empty record (n 0), a record of 60 'x', then one of n 0 whose second byte is
  // 'A'.
  Bytes file = {2, s, ScrambleArticleByte('H'), ScrambleArticleByte('i'), 0, s, 60, s};
  file.insert(file.end(), 60, ScrambleArticleByte('x'));
  file.insert(file.end(), {0, ScrambleArticleByte('A')});
  Article article;
  std::string error;
  ASSERT_TRUE(DecodeArticle(file, article, error));
  ASSERT_EQ(article.records.size(), 4u);
  EXPECT_EQ(article.records[0].text, (std::vector<uint8_t>{'H', 'i'}));
  EXPECT_TRUE(article.records[1].text.empty());
  EXPECT_EQ(article.records[2].text, std::vector<uint8_t>(60, 'x'));
  EXPECT_EQ(article.records[3].second, ScrambleArticleByte('A'));
  EXPECT_TRUE(article.trailing.empty());
  EXPECT_EQ(EncodeArticle(article), file);
}

TEST(ArticleFile, ARecordCutShortIsKeptAsTrailingBytes) {
  const Bytes cases[] = {{5}, {5, 1}, {5, 1, 2, 3}, {0, 1, 3}};
  for (const Bytes& file : cases) {
    Article article;
    std::string error;
    ASSERT_TRUE(DecodeArticle(file, article, error));
    EXPECT_FALSE(article.trailing.empty());
    EXPECT_EQ(EncodeArticle(article), file);
  }
}

// Whatever bytes a file holds, including lengths above 60, odd second bytes, more than 1001
// records and a cut-off last record, the text form brings back the same file.
TEST(ArticleFile, AnyFileSurvivesTheTripThroughText) {
  std::mt19937 random(11);
  std::vector<Bytes> files;
  for (int round = 0; round < 40; ++round) {
    Bytes file(random() % 600);
    for (uint8_t& b : file) b = static_cast<uint8_t>(random());
    files.push_back(file);
  }
  Bytes many;  // 1003 records of one 'a', then half a record
  for (int i = 0; i < 1003; ++i) many.insert(many.end(), {1, 0, ScrambleArticleByte('a')});
  many.insert(many.end(), {9, 0});
  files.push_back(many);
  files.push_back(Bytes{});
  for (const Bytes& file : files) {
    Article article;
    std::string error;
    ASSERT_TRUE(DecodeArticle(file, article, error));
    const std::string text = FormatArticleText(article);
    Article again;
    ASSERT_TRUE(ParseArticleText(text, again, error)) << error << "\n" << text;
    EXPECT_EQ(EncodeArticle(again), file);
    EXPECT_EQ(FormatArticleText(again), text);
  }
}

}  // namespace
}  // namespace kit

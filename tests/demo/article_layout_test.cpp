// The demo issue's articles as the reader will show them: 52 columns a line, so any character
// past the 52nd would silently vanish, and no control bytes, which the reader would draw as
// odd glyphs (a tab slipped into a source is the usual culprit).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/formats.h"

namespace {

namespace fs = std::filesystem;
const fs::path kIssue = ZORBANT_DEMO_ISSUE_DIR;

constexpr int kReaderColumns = 52;
constexpr uint8_t kFirstColourCode = 240;

TEST(DemoArticles, EveryLineFitsTheReadersColumnsAndHoldsNoControlBytes) {
  int articles = 0;
  for (const auto& file : fs::directory_iterator(kIssue / "texte")) {
    if (file.path().extension() != ".dat") continue;
    ++articles;
    kit::Bytes bytes;
    std::string error;
    ASSERT_TRUE(kit::ReadHostFile(file.path().string(), bytes, error)) << error;
    kit::Article article;
    ASSERT_TRUE(kit::DecodeArticle(bytes, article, error)) << file.path() << ": " << error;
    EXPECT_LE(article.records.size(), 1001u) << file.path();
    for (size_t line = 0; line < article.records.size(); ++line) {
      int columns = 0;
      for (uint8_t byte : article.records[line].text) {
        if (byte >= kFirstColourCode) continue;
        ++columns;
        EXPECT_GE(byte, 32) << file.path().filename() << " line " << line + 1;
      }
      EXPECT_LE(columns, kReaderColumns) << file.path().filename() << " line " << line + 1;
    }
  }
  EXPECT_EQ(articles, 150);
}

}  // namespace

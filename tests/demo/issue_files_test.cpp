// The built demo issue holds every file the program reads, each of the size it reads, and one
// article file per article source.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/formats.h"

namespace {

namespace fs = std::filesystem;
const fs::path kIssue = ZORBANT_DEMO_ISSUE_DIR;
const fs::path kSources = ZORBANT_DEMO_SOURCE_DIR;

struct ExpectedFile {
  const char* path;
  uintmax_t size;
};

// A fixed 778 bytes and then one byte per pixel: 320 by 200 gives 64778, 199 by 100 gives 20678.
constexpr uintmax_t Bcl(uintmax_t width, uintmax_t height) {
  return 778 + width * height;
}

TEST(DemoIssue, HoldsEveryFileTheProgramReadsAtItsSize) {
  const ExpectedFile files[] = {
      {"pics/layout0.s13", 65000},       {"pics/seite1.s13", 65000},
      {"pics/seite2.s13", 65000},        {"pics/seite3.s13", 65000},
      {"pics/seite4.s13", 65000},        {"pics/seite5.s13", 65000},
      {"pics/seite6.s13", 65000},        {"pics/layout4.s13", 65000},
      {"pics/layout5.s13", 65000},       {"pics/spiel.s13", 65000},
      {"pics/layout1.new", 153648},      {"data/uview1.fnt", 3072},
      {"data/levels.dat", 1 + 484 * 41}, {"pics/P000.bcl", Bcl(320, 200)},
      {"pics/P001.bcl", Bcl(256, 160)},  {"pics/P002.bcl", Bcl(199, 100)},
      {"pics/P003.bcl", Bcl(160, 200)},  {"pics/P004.bcl", Bcl(240, 150)},
      {"pics/P005.bcl", Bcl(320, 200)},  {"pics/P006.bcl", Bcl(320, 180)},
      {"pics/P007.bcl", Bcl(280, 200)},  {"pics/P008.bcl", Bcl(300, 160)},
      {"pics/P009.bcl", Bcl(220, 140)},  {"pics/P010.bcl", Bcl(201, 120)}};
  for (const ExpectedFile& file : files) {
    const fs::path path = kIssue / file.path;
    // Stops here because file_size throws for a path that does not exist. A wrong size is only
    // noted, so the remaining files still get checked.
    ASSERT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(fs::file_size(path), file.size) << path;
  }
}

// A file's size can't tell 320 by 200 from 200 by 320, so the header is read as well. The
// dimensions repeat those given to Bcl in the test above, and a changed picture needs both tables
// changed.
TEST(DemoIssue, PicturesKeepTheirSizesInTheirHeaders) {
  struct Picture {
    int number, width, height;
  };
  const Picture pictures[] = {{0, 320, 200}, {1, 256, 160}, {2, 199, 100}, {3, 160, 200},
                              {4, 240, 150}, {5, 320, 200}, {6, 320, 180}, {7, 280, 200},
                              {8, 300, 160}, {9, 220, 140}, {10, 201, 120}};
  for (const Picture& p : pictures) {
    char name[16];
    std::snprintf(name, sizeof name, "P%03d.bcl", p.number);
    kit::Bytes bytes;
    std::string error;
    ASSERT_TRUE(kit::ReadHostFile((kIssue / "pics" / name).string(), bytes, error)) << error;
    // The checks below index bytes 4 to 7, which a shorter file would not have.
    ASSERT_GE(bytes.size(), 10u);
    // The viewer reads W - 1 and H - 1, most significant byte first.
    EXPECT_EQ(bytes[4] * 256 + bytes[5], p.width - 1) << name;
    // For picture 0 the width 320 is stored as 319, bytes 1 and 63, and the height 200 as 199,
    // bytes 0 and 199.
    EXPECT_EQ(bytes[6] * 256 + bytes[7], p.height - 1) << name;
  }
}

// Walks from the sources to the built files, pairing them by stem, so an article file without a
// source goes unnoticed here.
TEST(DemoIssue, EveryArticleSourceBecomesAnArticleFileThatDecodes) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(kSources / "texte")) {
    if (entry.path().extension() != ".txt") continue;
    ++count;
    const fs::path built = kIssue / "texte" / (entry.path().stem().string() + ".dat");
    kit::Bytes bytes;
    std::string error;
    // An unreadable file ends the test, while one that does not decode is noted and the walk goes
    // on to the next source.
    ASSERT_TRUE(kit::ReadHostFile(built.string(), bytes, error)) << built << ": " << error;
    kit::Article article;
    EXPECT_TRUE(kit::DecodeArticle(bytes, article, error)) << built << ": " << error;
    EXPECT_FALSE(article.records.empty()) << built;
  }
  // Without this an empty source folder would pass, as the loop would have checked nothing.
  EXPECT_GT(count, 0);
}

}  // namespace

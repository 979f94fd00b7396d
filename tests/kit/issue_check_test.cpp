// The checks of single files against the limits the program works within, and of a whole
// issue found without regard to case.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixture_issue.h"
#include "formats/article_scramble.h"
#include "kit/formats.h"
#include "kit/issue_check.h"
#include "tests/formats/demo_catalogue.h"

namespace kit {
namespace {

// Looks for a part of a message, so a test can name the telling words without fixing the whole
// text or the order of the problems.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
  for (const std::string& p : problems) {
    if (p.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(IssueCheck, ArticleLimitsAreReportedWithRecordAndOffset) {
  // A record is a length, a second byte and the text. Record 0 takes 3 bytes, so record 1 starts
  // at 3; its 2 + 61 bytes put record 2 at 66, and 2 + 70 more put record 3 at 138. That one
  // claims 4 characters, 6 bytes in all, and only 3 are left. The two overlong records share one
  // message that names the first and counts the other.
  Bytes file = {1, 0, ScrambleArticleByte('a'), 61, 0};
  file.insert(file.end(), 61, ScrambleArticleByte('b'));
  file.insert(file.end(), {70, 0});
  file.insert(file.end(), 70, ScrambleArticleByte('c'));
  file.insert(file.end(), {4, 0, 1});  // cut short
  const auto problems = CheckArticleFile("texte/A00-0.dat", file);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0],
            "texte/A00-0.dat: record 1 (offset 3) has the length 61, more than the 60 a line "
            "holds (and 1 more records)");
  EXPECT_EQ(problems[1],
            "texte/A00-0.dat: the file ends inside record 3 (offset 138), which needs 6 bytes but "
            "has 3");

  Bytes many;
  // Empty records of two bytes each, so record 1001, the first one not read, starts at 2 * 1001 =
  // 2002.
  for (int i = 0; i < 1002; ++i) many.insert(many.end(), {0, 0});
  EXPECT_TRUE(
      Mentions(CheckArticleFile("x.dat", many),
               "1002 records, the reader reads only the first 1001 (record 1001 at offset 2002"));
  EXPECT_TRUE(CheckArticleFile("x.dat", Bytes{0, 0, 2, 0, 65, 66}).empty());
}

TEST(IssueCheck, PictureFontAndLevelLimits) {
  BclPicture big;
  big.width = 321, big.height = 1;
  EXPECT_TRUE(Mentions(CheckBclFile("P000.bcl", EncodeBcl(big)),
                       "321x1 pixels (size at offset 4), larger than the 320x200"));
  BclPicture fits;
  fits.width = 320, fits.height = 200;
  EXPECT_TRUE(CheckBclFile("P000.bcl", EncodeBcl(fits)).empty());
  // A palette entry has three levels, so this is the second level of entry 7, and 64 is the first
  // value above the limit.
  fits.palette[3 * 7 + 1] = 64;
  EXPECT_TRUE(Mentions(CheckBclFile("P000.bcl", EncodeBcl(fits)),
                       "palette entry 7 (offset 32) has the level 64, above the adapter's 63"));
  S13Picture s13;
  s13.palette[0] = 200;
  // The same picture passes with false and is reported with true: the last argument decides
  // whether its level of 200 counts as a problem.
  EXPECT_TRUE(CheckS13File("layout0.s13", EncodeS13(s13), false).empty());
  EXPECT_FALSE(CheckS13File("seite1.s13", EncodeS13(s13), true).empty());
  EXPECT_TRUE(Mentions(CheckS13File("seite1.s13", Bytes(1000), true),
                       "seite1.s13: the file is 1000 bytes long"));
  EXPECT_TRUE(Mentions(CheckFontFile("uview1.fnt", Bytes(3071)), "3071 bytes long"));
  LevelFile levels;
  // 40 levels are the numbers 0 to 39, one short of the last level played.
  levels.levels.resize(40);
  EXPECT_TRUE(
      Mentions(CheckLevelFile("levels.dat", EncodeLevels(levels)),
               "holds 40 whole levels (it is 19361 bytes long), the game plays levels 0 to 40"));
  levels.levels.resize(41);
  EXPECT_TRUE(CheckLevelFile("levels.dat", EncodeLevels(levels)).empty());
}

TEST(IssueCheck, FilesAreFoundWhateverTheirCase) {
  test_support::TempDir dir;
  test::WriteFixtureIssue(dir);
  const std::string issue = dir / "issue";
  std::filesystem::rename(issue + "/pics", issue + "/PICS");
  // The folder has its new name by now, so this path must use PICS. Folder and file names both
  // change, and each has to be found without regard to case.
  std::filesystem::rename(issue + "/PICS/seite3.s13", issue + "/PICS/SEITE3.S13");
  std::filesystem::rename(issue + "/texte/B04-1.dat", issue + "/texte/b04-1.DAT");
  const std::vector<ArticleRef> articles = {{1, 0, 0}, {2, 4, 1}, {2, 4, 2}};
  const IssueCheckResult result = CheckIssue(issue, articles, false);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(result.problems.empty()) << result.problems.front();
  EXPECT_EQ(result.files_checked, 10 + 1 + 1 + 1 + 10 + 3);
}

// With extra_articles the checker checks every article file present besides the ones the
// catalogue opens.
TEST(IssueCheck, TheCataloguesArticlesAndEveryArticlePresent) {
  test_support::TempDir dir;
  test::WriteFixtureIssue(dir);
  // A single byte is a length without the rest of its record, so any check of this file must
  // report it. That notes.dat brings no problem shows it was passed over for its name.
  dir.Write("issue/texte/F13-5.dat", Bytes{9});
  dir.Write("issue/texte/notes.dat", Bytes{9});
  std::filesystem::remove(dir / "issue/texte/F13-0.dat");
  const IssueCheckResult result =
      CheckIssue(dir / "issue", ArticlesOpened(EntriesOf(formats::test::DemoCatalogue())), true);
  // 23 files besides the articles, the 150 the catalogue opens and F13-5.dat. The removed
  // F13-0.dat still counts among the 150, as a missing file is counted and reported.
  EXPECT_EQ(result.files_checked, 23 + 150 + 1);
  EXPECT_EQ(result.problems.size(), 2u);
  EXPECT_TRUE(Mentions(result.problems, "texte/F13-5.dat: the file ends inside record 0"));
  EXPECT_TRUE(Mentions(result.problems, "texte/F13-0.dat: missing"));
  EXPECT_FALSE(Mentions(result.problems, "A00-0"));
}

}  // namespace
}  // namespace kit

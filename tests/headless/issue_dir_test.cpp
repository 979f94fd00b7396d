/*
 * Checks how a directory is recognised as an issue and which one is chosen when several are on
 * offer. The fixture lays out small directory trees under the temporary directory before each test
 * and removes them afterwards; the tests then ask app::HoldsIssue and app::FindIssue about them.
 */
#include "app/issue_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

class IssueDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's trees;
    // whatever an earlier process with the same id left is cleared next.
    root_ = fs::temp_directory_path() / ("zorbant-issue-dir-" + std::to_string(getpid()));
    fs::remove_all(root_);
    for (const char* sheet : {"lower/pics/layout0.s13", "upper/PICS/LAYOUT0.S13",
                              "mixed/Pics/Layout0.S13", "only-pics/pics/seite1.s13"}) {
      fs::create_directories((root_ / sheet).parent_path());
      // One byte is enough, since the directories are accepted by the name of the sheet and not by
      // its contents.
      std::ofstream(root_ / sheet) << "x";
    }
    fs::create_directories(root_ / "empty");
    fs::create_directories(root_ / "dir-sheet/pics/layout0.s13");  // a directory, not a file
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(IssueDir, AnIssueIsADirectoryWithTheLayoutSheetInAnyCase) {
  struct Case {
    const char* dir;
    bool holds;
  } cases[] = {{"lower", true},      {"upper", true},      {"mixed", true},   {"empty", false},
               {"only-pics", false}, {"dir-sheet", false}, {"missing", false}};
  for (const Case& c : cases) EXPECT_EQ(app::HoldsIssue(root_ / c.dir), c.holds) << c.dir;
}

TEST_F(IssueDir, TheGivenDirectoryOrTheFirstFallbackThatHoldsAnIssue) {
  // The order matters: empty is passed over, and upper is taken although lower would do as well.
  const std::vector<fs::path> fallbacks = {root_ / "empty", root_ / "upper", root_ / "lower"};
  EXPECT_EQ(app::FindIssue(std::nullopt, fallbacks).source->Place(), root_ / "upper");
  EXPECT_EQ(app::FindIssue((root_ / "mixed").string(), fallbacks).source->Place(), root_ / "mixed");

  app::IssueChoice not_an_issue = app::FindIssue((root_ / "empty").string(), fallbacks);
  EXPECT_FALSE(not_an_issue.source) << "a given directory is never replaced by a fallback";
  EXPECT_NE(not_an_issue.error.find("holds no issue"), std::string::npos);

  app::IssueChoice nowhere = app::FindIssue(std::nullopt, {root_ / "empty", root_ / "missing"});
  EXPECT_FALSE(nowhere.source);
  EXPECT_NE(nowhere.error.find("zorbant ISSUE"), std::string::npos);

  app::IssueChoice missing = app::FindIssue((root_ / "missing.zip").string(), fallbacks);
  EXPECT_FALSE(missing.source);
  EXPECT_NE(missing.error.find("does not exist"), std::string::npos) << missing.error;
}

}  // namespace

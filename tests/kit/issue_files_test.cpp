// Which host file an issue's name means: any case, the program's choice between two names that
// differ only in case, and nothing reached through a link that leaves the issue.
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/issue_files.h"
#include "support/temp_dir.h"

namespace kit {
namespace {

namespace fs = std::filesystem;
using Found = IssueFile::Found;

TEST(IssueFiles, NamesInAnyCaseAndTheFirstInByteOrderOfTwo) {
  test_support::TempDir dir;
  dir.WriteText("issue/PICS/p000.bcl", "lower");
  dir.WriteText("issue/PICS/P000.BCL", "upper");
  dir.WriteText("issue/PICS/P001.bcl", "exact");
  dir.WriteText("issue/PICS/p001.BCL", "other");
  const std::string issue = dir / "issue";
  const std::pair<std::string, std::string> cases[] = {
      {"pics/P000.bcl", "upper"},  // neither is exact: 'P' comes before 'p'
      {"pics/p000.bcl", "lower"},  // exact
      {"pics/P001.bcl", "exact"},
      {"./pics//P001.BCL", "exact"},  // P001.bcl before p001.BCL
  };
  for (const auto& [name, content] : cases) {
    const IssueFile file = LocateIssueFile(issue, name);
    ASSERT_EQ(file.found, Found::kFile) << name;
    EXPECT_EQ(test_support::ReadText(file.path), content) << name;
  }
  EXPECT_EQ(ListIssueDirectory(issue, "pics"),
            (std::vector<std::string>{"P000.BCL", "P001.bcl", "p000.bcl", "p001.BCL"}));
}

TEST(IssueFiles, LinksThatLeaveTheIssueAreRefused) {
  test_support::TempDir dir;
  const std::string secret = dir.WriteText("private/secret.txt", "mine");
  dir.WriteText("issue/pics/seite2.s13", "picture");
  dir.WriteText("issue/data/levels.dat", "levels");
  const std::string issue = dir / "issue";
  fs::create_symlink(secret, issue + "/pics/seite1.s13");
  fs::create_symlink("seite2.s13", issue + "/pics/seite3.s13");  // inside: fine
  fs::create_symlink("../private", issue + "/texte");
  fs::create_symlink(issue, dir / "issue-link");  // the issue itself reached through a link
  const std::pair<std::string, Found> cases[] = {
      {"pics/seite1.s13", Found::kOutside},
      {"pics/seite3.s13", Found::kFile},
      {"texte/secret.txt", Found::kOutside},
      {"pics/seite2.s13", Found::kFile},
      {"pics/seite4.s13", Found::kMissing},
      {"../private/secret.txt", Found::kMissing},
      {"pics", Found::kMissing},
  };
  for (const auto& [name, found] : cases) {
    EXPECT_EQ(LocateIssueFile(issue, name).found, found) << name;
    EXPECT_EQ(LocateIssueFile(dir / "issue-link", name).found, found) << "through a link: " << name;
  }
  EXPECT_FALSE(FindIssueFile(issue, "pics/seite1.s13"));
  EXPECT_EQ(test_support::ReadText(*FindIssueFile(issue, "pics/seite3.s13")), "picture");
}

}  // namespace
}  // namespace kit

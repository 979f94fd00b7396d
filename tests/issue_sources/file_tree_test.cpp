/*
 * Builds file trees in memory from archive member names and checks how DOS-style names are looked
 * up in them. A TreeBuilder takes files and folders in the order given, notes a refused member as
 * a line of text, and fails with an error once a cap on total size or entries is passed. Take
 * hands over the finished FileTree, on which Find, FindIssueRoot and Subtree then work.
 */
#include "formats/file_tree.h"

#include <gtest/gtest.h>

#include "formats/tree_builder.h"

namespace {

using formats::FileTree;

std::vector<uint8_t> Text(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Folds the three results of a lookup into one string, so that a miss, a folder and a file can be
// compared in the same way.
std::string Contents(const FileTree& tree, const char* dos_name) {
  const FileTree::Node* node = tree.Find(dos_name);
  if (!node) return "(none)";
  if (node->directory) return "(folder)";
  return std::string(node->bytes.begin(), node->bytes.end());
}

// Empty parts and "." drop out, so "./zorbant//pics/" leaves zorbant and pics. A name that climbs
// out is refused whole, as is one with no part left.
TEST(MemberPath, NamesStayInsideTheArchivesOwnTree) {
  struct Case {
    const char* name;
    std::vector<std::string> path;  // empty: refused
  } cases[] = {
      {"pics/layout0.s13", {"pics", "layout0.s13"}},
      {"./zorbant//pics/", {"zorbant", "pics"}},
      {"/etc/passwd", {"etc", "passwd"}},
      {"PICS\\SEITE1.S13", {"PICS", "SEITE1.S13"}},
      {"a/../../b", {}},
      {"..", {}},
      {"./", {}},
      {"", {}},
      {"a..b/c.", {"a..b", "c."}},
  };
  for (const Case& c : cases) {
    auto path = formats::MemberPath(c.name);
    if (c.path.empty()) {
      EXPECT_FALSE(path) << c.name;
    } else {
      // This must be an ASSERT, since the next line dereferences path.
      ASSERT_TRUE(path) << c.name;
      EXPECT_EQ(*path, c.path) << c.name;
    }
  }
}

TEST(FileTree, NamesDifferingOnlyInCaseResolveAsInAFolder) {
  formats::TreeBuilder builder;
  builder.AddFile("pics/Seite1.s13", Text("mixed"));
  builder.AddFile("pics/SEITE1.S13", Text("upper"));
  builder.AddFile("pics/seite1.S13", Text("lower"));
  builder.AddFile("PICS/only.dat", Text("other folder"));
  const FileTree tree = std::move(builder).Take();
  EXPECT_EQ(Contents(tree, ".\\pics\\seite1.S13"), "lower") << "the exact name wins";
  // No stored name matches exactly. SEITE1.S13 sorts first of the three: 'S' before 's', then 'E'
  // (45h) before 'e' (65h).
  EXPECT_EQ(Contents(tree, ".\\pics\\seite1.s13"), "upper") << "else the first in byte order";
  // The folder is settled first, by its exact name; a miss inside it does not send the search on
  // to PICS.
  EXPECT_EQ(Contents(tree, "pics\\only.dat"), "(none)") << "'pics' is its own folder";
  EXPECT_EQ(Contents(tree, "Pics\\only.dat"), "other folder") << "'PICS' sorts before 'pics'";
  EXPECT_EQ(Contents(tree, "pics"), "(folder)");
  for (const char* outside : {"..\\pics\\seite1.s13", "\\pics\\seite1.s13", "c:pics\\seite1.s13",
                              "pics\\seite1.s13\\x", ""}) {
    EXPECT_EQ(Contents(tree, outside), "(none)") << outside;
  }
}

TEST(FileTree, TheIssueIsTheShallowestFolderWithTheLayoutSheetThenTheFirstByName) {
  formats::TreeBuilder builder;
  builder.AddFile("zz/copy/pics/layout0.s13", Text("deep"));
  builder.AddFile("b/PICS/LAYOUT0.S13", Text("b"));
  builder.AddFile("a/pics/layout0.s13", Text("a"));
  builder.AddFile("a/catalog.txt", Text("toc"));
  builder.AddFile("a/pics/sub/x", Text("x"));
  builder.AddDirectory("0/pics/layout0.s13/");  // a folder of that name is no sheet
  FileTree tree = std::move(builder).Take();
  const FileTree::Node* root = tree.FindIssueRoot();
  // Depth counts before name: zz holds its sheet one folder deeper, while a and b are level and a
  // sorts first.
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "a");
  // root points into tree, so neither is used again once the tree has been moved from.
  FileTree issue = std::move(tree).Subtree(*root);
  EXPECT_EQ(Contents(issue, "pics\\layout0.s13"), "a");
  EXPECT_EQ(issue.RootFiles(), std::vector<std::string>{"catalog.txt"});
}

TEST(TreeBuilder, EachMemberNotTakenIsOneLineNamingIt) {
  formats::TreeBuilder builder;
  // The order of these calls matters: this member makes texte a folder and a.dat a file, and later
  // members that disagree are the ones refused.
  builder.AddFile("texte/a.dat", Text("first"));
  builder.AddFile("texte/a.dat", Text("second"));
  builder.AddFile("../up.dat", Text("x"));
  builder.AddFile("texte", Text("a file where the folder is"));
  builder.AddDirectory("texte/a.dat/");
  builder.AddDirectory("../");
  builder.AddDirectory("./");
  // Control bytes come out as \x0A and \x1B, which keeps the refusal on one line.
  builder.AddFile("../new\nline\x1b[2J.dat", Text("x"));
  EXPECT_FALSE(builder.Admit("big.dat", (8u << 20) + 1));
  EXPECT_TRUE(builder.Admit("fits.dat", 8u << 20));
  const std::vector<std::string> expected = {
      "texte/a.dat: a second member of the same name; the first is used",
      "../up.dat: its name leaves the archive's own folder; not read",
      "texte: a file where the archive has a folder of that name; not read",
      "texte/a.dat/: a folder where the archive has a file of that name; not read",
      "../: its name leaves the archive's own folder; not read",
      "../new\\x0Aline\\x1B[2J.dat: its name leaves the archive's own folder; not read",
      "big.dat: larger than any file of an issue (the limit is 8 MB); not read",
  };
  EXPECT_EQ(builder.Refusals(), expected);
  EXPECT_FALSE(builder.Failed());
  EXPECT_EQ(Contents(std::move(builder).Take(), "texte\\a.dat"), "first");
}

TEST(TreeBuilder, TheTotalAndTheNumberOfEntriesAreCapped) {
  formats::TreeBuilder total;
  // Eight files of 8 MB reach exactly 64 MB, which is still allowed; the ninth, f8, goes over. Its
  // bytes are not added to the total.
  for (int i = 0; i < 9 && !total.Failed(); ++i) {
    total.AddFile("f" + std::to_string(i), std::vector<uint8_t>(8u << 20));
  }
  EXPECT_TRUE(total.Failed());
  EXPECT_EQ(total.Error(),
            "f8: the files unpack to more than 64 MB together, more than an issue holds; not "
            "opened");
  EXPECT_EQ(total.TotalBytes(), 64u << 20);

  formats::TreeBuilder entries;
  for (int i = 0; i < 20001 && !entries.Failed(); ++i)
    entries.AddDirectory("d" + std::to_string(i));
  EXPECT_NE(entries.Error().find("more than 20000 files and folders"), std::string::npos);
}

}  // namespace

/*
 * Exercises the life of an output tree on real directories: Begin checks the target, Write takes
 * files under checked relative names, and Commit puts them in the target's place. Until Commit the
 * target keeps its earlier contents, and a tree destroyed without it leaves nothing behind.
 * Targets that hold something other than an export must be refused by Begin, before anything is
 * written.
 */
#include "kit/export/output_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace kit::exporter {
namespace {

namespace fs = std::filesystem;
using test_support::ReadText;
using test_support::TempDir;

TEST(OutputTree, NamesStayInsideTheTree) {
  struct Case {
    const char* name;
    bool safe;
  };
  // Besides names that climb out or start at the root, the refused ones include empty parts, parts
  // starting with a dot, backslashes, blanks and letters outside ASCII. The last three would stay
  // in the tree but are still not accepted.
  const Case cases[] = {
      {"index.html", true},
      {"articles/A00-0.html", true},
      {"pics/P007.png", true},
      {"", false},
      {"../x", false},
      {"a/../../x", false},
      {"/etc/passwd", false},
      {"a//b", false},
      {"a/", false},
      {".hidden", false},
      {"a/./b", false},
      {"a\\b", false},
      {"name with space", false},
      {"ü.html", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSafeRelativeName(c.name), c.safe) << c.name;

  TempDir dir;
  OutputTree tree(dir / "out");
  std::string error;
  ASSERT_TRUE(tree.Begin(error)) << error;
  // Write has to refuse the name by itself, without the caller asking IsSafeRelativeName first.
  // The file would have landed beside out, where the next line looks.
  EXPECT_FALSE(tree.Write("../escaped.txt", std::string("x"), error));
  EXPECT_FALSE(fs::exists(dir / "escaped.txt"));
}

std::vector<std::string> Entries(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is iterated in no particular order, so the names are sorted to be comparable with
  // a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutputTree, TheTargetChangesOnlyAtTheCommit) {
  TempDir dir;
  std::string error;
  {
    // Each tree lives in a block of its own, so its destructor has run before the next one begins
    // on the same target.
    OutputTree first(dir / "out");
    ASSERT_TRUE(first.Begin(error)) << error;
    ASSERT_TRUE(first.Write("a/old.txt", std::string("old"), error)) << error;
    ASSERT_TRUE(first.Commit(error)) << error;
  }
  {
    OutputTree second(dir / "out");
    ASSERT_TRUE(second.Begin(error)) << error;
    ASSERT_TRUE(second.Write("new.txt", std::string("new"), error)) << error;
    EXPECT_EQ(ReadText(dir / "out/a/old.txt"), "old") << "the earlier export stays until the end";
    EXPECT_FALSE(fs::exists(dir / "out/new.txt"));
    ASSERT_TRUE(second.Commit(error)) << error;
  }
  EXPECT_EQ(ReadText(dir / "out/new.txt"), "new");
  EXPECT_FALSE(fs::exists(dir / "out/a/old.txt")) << "replaced whole, not merged";
  {
    // This tree leaves its block without a Commit, so its destructor must drop what was written.
    OutputTree abandoned(dir / "out");
    ASSERT_TRUE(abandoned.Begin(error)) << error;
    ASSERT_TRUE(abandoned.Write("half.txt", std::string("half"), error)) << error;
  }
  EXPECT_FALSE(fs::exists(dir / "out/half.txt"));
  // Looks at the parent directory, so staging left beside the target would show up as a second
  // name.
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"out"}) << "no staging left behind";
}

TEST(OutputTree, WhatIsNotAnExportIsNeverReplaced) {
  TempDir dir;
  dir.WriteText("mine/letter.txt", "keep me");
  dir.WriteText("file", "a file");
  std::string error;
  // One target is a directory with a foreign file in it, the other a plain file. Both must fail in
  // Begin with a message that names the target, and both must keep their contents.
  for (const char* target : {"mine", "file"}) {
    OutputTree tree(dir / target);
    EXPECT_FALSE(tree.Begin(error)) << target;
    EXPECT_NE(error.find(target), std::string::npos) << error;
  }
  EXPECT_EQ(ReadText(dir / "mine/letter.txt"), "keep me");
  EXPECT_EQ(ReadText(dir / "file"), "a file");

  // An empty directory has nothing to lose, so it is accepted, and a commit without a single
  // written file succeeds too.
  fs::create_directory(dir / "empty");
  OutputTree into_empty(dir / "empty");
  EXPECT_TRUE(into_empty.Begin(error)) << error;
  EXPECT_TRUE(into_empty.Commit(error)) << error;
}

}  // namespace
}  // namespace kit::exporter

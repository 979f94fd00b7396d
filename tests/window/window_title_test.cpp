// The window's title: the issue's own name, valid UTF-8 whatever the name's bytes, and what it
// says about the mouse.
#include "backends/window/window_title.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace window {
namespace {

TEST(WindowTitle, NamesTheIssueByItsFoldersOwnName) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("zorbant-title-" + std::to_string(std::random_device{}())) /
                                    "ausgabe3";
  std::filesystem::create_directories(dir);
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  EXPECT_EQ(IssueName("."), "ausgabe3");
  EXPECT_EQ(IssueName("./"), "ausgabe3");
  EXPECT_EQ(IssueName(dir.string() + "/"), "ausgabe3");
  EXPECT_EQ(IssueName("../ausgabe3/."), "ausgabe3");
  std::filesystem::current_path(before);
  std::filesystem::remove_all(dir.parent_path());
  EXPECT_EQ(IssueName("/"), "/");
  // An issue kept as an archive or a disk image is named by the file's name.
  EXPECT_EQ(IssueName("/home/eva/Downloads/zorbant-1-95.zip"), "zorbant-1-95.zip");
  EXPECT_EQ(IssueName("disks/ZORBANT.IMA"), "ZORBANT.IMA");
}

TEST(WindowTitle, IsValidUtf8WhateverTheNamesBytes) {
  struct Case {
    const char* name;
    const char* utf8;
  };
  const Case cases[] = {
      {"demo", "demo"},
      {"M\xC3\xBCnchen", "M\xC3\xBCnchen"},          // UTF-8 already
      {"M\xFCnchen", "M\xC3\xBCnchen"},              // Latin-1 from an old disk
      {"a\xE2\x80", "a\xC3\xA2\xC2\x80"},            // a cut-off sequence
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},              // overlong
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},  // a surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(AsUtf8(c.name), c.utf8) << c.name;
}

TEST(WindowTitle, SaysHowToReleaseOrTakeTheMouse) {
  EXPECT_EQ(TitleText("demo", MouseNote::kNone), "Zorbant \xE2\x80\x93 demo");
  EXPECT_NE(TitleText("demo", MouseNote::kHeld).find("Ctrl+F10 releases"), std::string::npos);
  EXPECT_NE(TitleText("demo", MouseNote::kReleased).find("Ctrl+F10 holds"), std::string::npos);
}

}  // namespace
}  // namespace window

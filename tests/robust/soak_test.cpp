// Minutes of virtual time of a seeded random user on the demo issue, across every screen, with
// the checks at every return to the main menu; scripts/soak.sh runs the same for hours.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <random>
#include <set>

#include "soak_run.h"

namespace {

TEST(Soak, MinutesOfRandomUseLeaveTheMenuAsItWasAndQuitCleanly) {
  // Several seeds, so that a fault one stream of input steps around another may hit; between
  // them they reach every screen.
  std::set<std::string> reached;
  for (uint32_t seed : {1u, 2u, 3u}) {
    const soak::Result result = soak::Run(ZORBANT_DEMO_ISSUE_DIR, seed, 300);
    for (const std::string& failure : result.failures) {
      ADD_FAILURE() << "seed " << seed << ": " << failure;
    }
    EXPECT_EQ(result.exit_code, 0) << "seed " << seed;
    EXPECT_GT(result.figures.menu_returns_checked, 5u) << "seed " << seed;
    // Every return is followed by a checked page turn, but for one cut short by the end.
    EXPECT_GE(result.figures.page_turns_checked + 1, result.figures.menu_returns_checked)
        << "seed " << seed;
    for (const auto& [screen, count] : result.figures.visits) reached.insert(screen);
  }
  for (const char* screen : {"menu", "submenu", "reader", "picture", "game", "info"}) {
    EXPECT_TRUE(reached.count(screen)) << "no seed reached the " << screen;
  }
}

// Every file of the demo issue, same names and sizes, filled with random bytes; but for the
// table of contents, without which the program does not start.
std::filesystem::path MakeRandomIssue() {
  const std::filesystem::path issue = ZORBANT_DEMO_ISSUE_DIR;
  const auto dir =
      std::filesystem::temp_directory_path() / ("zorbant-soak-random-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::mt19937 random(95);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(issue)) {
    const auto target = dir / std::filesystem::relative(entry.path(), issue);
    if (entry.is_directory()) {
      std::filesystem::create_directories(target);
      continue;
    }
    std::string bytes(entry.file_size(), '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    if (entry.path().filename() == "catalog.txt") {
      std::filesystem::copy_file(entry.path(), target);
      continue;
    }
    std::ofstream(target, std::ios::binary) << bytes;
  }
  return dir;
}

TEST(Soak, RandomUseOnAnIssueOfRandomBytesNeitherCrashesNorHangsNorLeaks) {
  const std::filesystem::path issue = MakeRandomIssue();
  std::set<std::string> reached;
  for (uint32_t seed : {4u, 5u, 6u}) {
    const soak::Result result = soak::Run(issue, seed, 300, /*whole_issue=*/false);
    for (const std::string& failure : result.failures) {
      ADD_FAILURE() << "seed " << seed << ": " << failure;
    }
    EXPECT_EQ(result.exit_code, 0) << "seed " << seed;
    EXPECT_GT(result.figures.menu_returns_checked, 5u) << "seed " << seed;
    for (const auto& [screen, count] : result.figures.visits) reached.insert(screen);
  }
  std::filesystem::remove_all(issue);
  for (const char* screen : {"menu", "submenu", "reader", "picture", "game", "info"}) {
    EXPECT_TRUE(reached.count(screen)) << "no seed reached the " << screen;
  }
}

}  // namespace

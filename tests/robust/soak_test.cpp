// Minutes of virtual time of a seeded random user on the demo issue, across every screen, with
// the checks at every return to the main menu; scripts/soak.sh runs the same for hours.
#include <gtest/gtest.h>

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

}  // namespace

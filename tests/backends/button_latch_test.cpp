#include "backends/common/button_latch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace backends {
namespace {

constexpr uint64_t kMs = 1'000'000;

// What reached the driver, in order: "move x,y" and "buttons n".
struct Driver {
  std::vector<std::string> log;
  void Poll(ButtonLatch& latch, uint64_t now_ms, bool mouse_read) {
    latch.Deliver(
        now_ms * kMs, mouse_read,
        [this](DriverPoint p) {
          log.push_back("move " + std::to_string(p.x) + "," + std::to_string(p.y));
        },
        [this](uint16_t b) { log.push_back("buttons " + std::to_string(b)); });
  }
};

using Log = std::vector<std::string>;

TEST(ButtonLatch, ATapIsAClickWhereItTouched) {
  ButtonLatch latch;
  Driver driver;
  latch.Move({50, 95});
  latch.SetButtons(1);
  latch.SetButtons(0);
  driver.Poll(latch, 0, false);  // a retrace poll: the press arrives, with the move before it
  EXPECT_EQ(driver.log, (Log{"move 50,95", "buttons 1"}));
  // The program reads the buttons twice a pass, once a frame: every read for the length of a
  // quick click sees the button down.
  for (uint64_t ms = 1; ms < 40; ms += 14) {
    driver.Poll(latch, ms, true);
    driver.Poll(latch, ms, true);
  }
  EXPECT_EQ(driver.log.size(), 2u);
  driver.Poll(latch, 43, true);
  EXPECT_EQ(driver.log, (Log{"move 50,95", "buttons 1", "buttons 0"}));
}

TEST(ButtonLatch, AStateStaysUntilEnoughReadsHaveSeenIt) {
  ButtonLatch latch;
  Driver driver;
  latch.SetButtons(2);
  latch.SetButtons(0);
  driver.Poll(latch, 0, false);
  driver.Poll(latch, 100, false);  // long past the hold, but the program has not looked
  EXPECT_EQ(driver.log, (Log{"buttons 2"}));
  // A menu reads the position four times (each read gives the buttons too) before it looks
  // at the buttons: only the fifth read may be the one that acts on them.
  for (int read = 1; read <= ButtonLatch::kMinReads; ++read) {
    driver.Poll(latch, 100 + read, true);
    EXPECT_EQ(driver.log, (Log{"buttons 2"})) << "read " << read;
  }
  driver.Poll(latch, 110, false);
  EXPECT_EQ(driver.log, (Log{"buttons 2", "buttons 0"}));
}

TEST(ButtonLatch, ThePointerMovesOnWhileAButtonIsHeld) {
  ButtonLatch latch;
  Driver driver;
  latch.SetButtons(1);
  driver.Poll(latch, 0, true);
  latch.Move({10, 10});
  latch.Move({20, 30});  // moves between two polls: only where it ended up
  driver.Poll(latch, 5, true);
  latch.SetButtons(0);
  latch.Move({40, 40});
  driver.Poll(latch, 10, true);  // the release waits for the hold, and the move behind it too
  EXPECT_EQ(driver.log, (Log{"buttons 1", "move 20,30"}));
  driver.Poll(latch, 20, true);
  driver.Poll(latch, 30, true);
  driver.Poll(latch, 45, true);
  driver.Poll(latch, 46, true);
  EXPECT_EQ(driver.log, (Log{"buttons 1", "move 20,30", "buttons 0", "move 40,40"}));
}

TEST(ButtonLatch, UnchangedButtonsAreNotRepeated) {
  ButtonLatch latch;
  Driver driver;
  latch.SetButtons(0);  // already up
  latch.Move({3, 3});
  driver.Poll(latch, 0, false);
  EXPECT_EQ(driver.log, (Log{"move 3,3"}));
}

TEST(ButtonLatch, AFloodOfChangesBeforeThePollDoesNotMakeItGrow) {
  ButtonLatch latch;
  Driver driver;
  for (int i = 0; i < 1000; ++i) {
    latch.SetButtons(1);
    latch.Move({i, i});
    latch.SetButtons(0);
  }
  for (uint64_t ms = 0; ms < 1000 * 50; ms += 50) driver.Poll(latch, ms, true);
  EXPECT_LE(driver.log.size(), ButtonLatch::kMaxPending + 1);
  EXPECT_EQ(driver.log.back(), "buttons 0");  // the last state wins through
}

TEST(ButtonLatch, ResetForgetsWhatWasWaiting) {
  ButtonLatch latch;
  Driver driver;
  latch.SetButtons(1);
  latch.Reset();
  driver.Poll(latch, 0, true);
  EXPECT_TRUE(driver.log.empty());
}

}  // namespace
}  // namespace backends

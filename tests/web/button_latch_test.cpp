#include "platform/web/button_latch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::web {
namespace {

// What reached the driver, in order: "move x,y" and "buttons n".
struct Driver {
  std::vector<std::string> log;
  void Poll(ButtonLatch& latch, bool mouse_read) {
    latch.Deliver(
        mouse_read,
        [this](DriverPoint p) {
          log.push_back("move " + std::to_string(p.x) + "," + std::to_string(p.y));
        },
        [this](uint16_t b) { log.push_back("buttons " + std::to_string(b)); });
  }
};

using Log = std::vector<std::string>;

TEST(ButtonLatch, ATapBetweenTwoReadsIsStillAClickWhereItTouched) {
  ButtonLatch latch;
  Driver driver;
  latch.Move({50, 95});
  latch.SetButtons(1);
  latch.SetButtons(0);
  latch.Move({60, 100});
  driver.Poll(latch, false);  // a retrace poll: the press arrives, with the move before it
  EXPECT_EQ(driver.log, (Log{"move 50,95", "buttons 1"}));
  driver.Poll(latch, false);  // no mouse read yet: the release waits
  driver.Poll(latch, true);   // this read sees the press
  EXPECT_EQ(driver.log.size(), 2u);
  driver.Poll(latch, false);
  EXPECT_EQ(driver.log, (Log{"move 50,95", "buttons 1", "buttons 0"}));
  driver.Poll(latch, true);
  driver.Poll(latch, false);
  EXPECT_EQ(driver.log.back(), "move 60,100");
}

TEST(ButtonLatch, AStateGivenAtAMouseReadIsSeenByIt) {
  ButtonLatch latch;
  Driver driver;
  latch.SetButtons(2);
  latch.SetButtons(0);
  driver.Poll(latch, true);
  driver.Poll(latch, true);
  EXPECT_EQ(driver.log, (Log{"buttons 2", "buttons 0"}));
}

TEST(ButtonLatch, MovesMergeAndUnchangedButtonsAreNotRepeated) {
  ButtonLatch latch;
  Driver driver;
  latch.Move({1, 1});
  latch.Move({2, 2});
  latch.SetButtons(0);  // already up
  latch.Move({3, 3});
  driver.Poll(latch, false);
  EXPECT_EQ(driver.log, (Log{"move 3,3"}));
}

TEST(ButtonLatch, AProgramThatNeverReadsTheMouseDoesNotMakeItGrow) {
  ButtonLatch latch;
  Driver driver;
  for (int i = 0; i < 1000; ++i) {
    latch.SetButtons(1);
    latch.Move({i, i});
    latch.SetButtons(0);
  }
  // Each button state needs a read before the next: count what is still to come.
  int polls = 0;
  size_t seen = 0;
  do {
    seen = driver.log.size();
    driver.Poll(latch, true);
    ++polls;
  } while (driver.log.size() != seen || polls < 3);
  EXPECT_LE(driver.log.size(), ButtonLatch::kMaxPending + 1);
  EXPECT_EQ(driver.log.back(), "buttons 0");  // the last state wins through
}

TEST(ButtonLatch, ResetForgetsWhatWasWaiting) {
  ButtonLatch latch;
  Driver driver;
  latch.SetButtons(1);
  latch.Reset();
  driver.Poll(latch, true);
  EXPECT_TRUE(driver.log.empty());
}

}  // namespace
}  // namespace platform::web

// When the window holds the mouse: while the program steers the hidden pointer itself, and as
// Ctrl+F10 says.
#include "backends/window/pointer_hold.h"

#include <gtest/gtest.h>

namespace window {
namespace {

constexpr uint64_t kMs = 1'000'000;
constexpr uint64_t kFrameNs = 14'268'000;

// A program that sets the position once a frame from `from_ns` for `frames` frames; returns
// the time after the last.
uint64_t SteerFrames(PointerHold& hold, uint64_t& count, uint64_t from_ns, int frames,
                     bool hidden = true) {
  uint64_t now = from_ns;
  for (int i = 0; i < frames; ++i, now += kFrameNs) hold.Observe(now, ++count, hidden);
  return now;
}

TEST(PointerHold, AProgramThatPutsTheHiddenPointerBackEveryFrameHasTheMouseHeld) {
  PointerHold hold;
  uint64_t count = 5;
  hold.Observe(0, count, true);
  EXPECT_FALSE(hold.Held());
  uint64_t now = SteerFrames(hold, count, kFrameNs, 2);
  EXPECT_FALSE(hold.Held()) << "two sets are not yet steering";
  now = SteerFrames(hold, count, now, 1);
  EXPECT_TRUE(hold.Held());
  // Polls in between that see no new set keep it held, up to the let-go time.
  hold.Observe(now + 400 * kMs, count, true);
  EXPECT_TRUE(hold.Held());
  hold.Observe(now + PointerHold::kLetGoNs, count, true);
  EXPECT_FALSE(hold.Held());
}

TEST(PointerHold, SetsNowAndThenOrWithThePointerShownAreNotSteering) {
  PointerHold hold;
  uint64_t count = 0;
  // A menu that centres the pointer when it opens, once a second.
  for (uint64_t s = 0; s < 5; ++s) hold.Observe(s * 1000 * kMs, ++count, true);
  EXPECT_FALSE(hold.Held());
  // The reader shows the driver's pointer: a program moving it there is not a paddle.
  SteerFrames(hold, count, 6000 * kMs, 30, false);
  EXPECT_FALSE(hold.Held());
}

TEST(PointerHold, ShowingThePointerLetsGoAtOnce) {
  PointerHold hold;
  uint64_t count = 0;
  const uint64_t now = SteerFrames(hold, count, 0, 10);
  ASSERT_TRUE(hold.Held());
  hold.Observe(now, count, false);
  EXPECT_FALSE(hold.Held());
}

TEST(PointerHold, CtrlF10StandsUntilTheProgramStartsOrStopsSteering) {
  PointerHold hold;
  uint64_t count = 0;
  hold.Observe(0, count, true);
  hold.Toggle();  // taken by hand on a menu
  EXPECT_TRUE(hold.Held());
  EXPECT_FALSE(hold.Steering());
  uint64_t now = SteerFrames(hold, count, kFrameNs, 10);  // the game starts: held anyway
  EXPECT_TRUE(hold.Held());
  hold.Toggle();  // released during the game
  now = SteerFrames(hold, count, now, 100);
  EXPECT_FALSE(hold.Held());
  EXPECT_TRUE(hold.Steering());
  hold.Observe(now + PointerHold::kLetGoNs, count, true);  // the game ends
  EXPECT_FALSE(hold.Held());
  SteerFrames(hold, count, now + 2 * PointerHold::kLetGoNs, 5);  // the next game holds it again
  EXPECT_TRUE(hold.Held());
}

}  // namespace
}  // namespace window

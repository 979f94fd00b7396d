// The PC keyboard's repeats: when they come, for which key, and that each comes once.
#include "backends/common/typematic.h"

#include <gtest/gtest.h>

namespace backends {
namespace {

constexpr uint64_t kMs = 1'000'000;

// The repeats handed back when the backend looks every `step_ms`, and last at `until_ms`.
int RepeatsBy(Typematic& typematic, uint64_t from_ms, uint64_t until_ms, uint64_t step_ms) {
  int repeats = 0;
  for (uint64_t ms = from_ms; ms < until_ms; ms += step_ms) {
    repeats += typematic.TakeRepeats(ms * kMs);
  }
  return repeats + typematic.TakeRepeats(until_ms * kMs);
}

TEST(Typematic, RepeatsAtThePowerOnRateWhateverHowOftenItIsAsked) {
  // Held 3 s: the first repeat at 500 ms, then one every 91.7 ms: 28 in all.
  for (uint64_t step : {1, 7, 50, 700, 3000}) {
    Typematic typematic;
    typematic.Press(80, 0);
    EXPECT_EQ(RepeatsBy(typematic, 0, 3000, step), 28) << "asked every " << step << " ms";
  }
}

TEST(Typematic, TheFirstRepeatComesAfterTheDelayAndTheNextOneAPeriodLater) {
  Typematic typematic;
  typematic.Press(72, 1000 * kMs);
  EXPECT_EQ(typematic.NextRepeatNs(), 1500 * kMs);
  EXPECT_EQ(typematic.TakeRepeats(1499 * kMs), 0);
  EXPECT_EQ(typematic.TakeRepeats(1500 * kMs), 1);
  EXPECT_EQ(typematic.NextRepeatNs(), 1500 * kMs + Typematic::kPeriodNs);
  EXPECT_EQ(typematic.TakeRepeats(1500 * kMs + Typematic::kPeriodNs - 1), 0);
  EXPECT_EQ(typematic.TakeRepeats(1500 * kMs + Typematic::kPeriodNs), 1);
  // 10.9 a second.
  EXPECT_EQ(typematic.TakeRepeats(2600 * kMs), 10);
}

TEST(Typematic, OnlyTheRepeatingKeysReleaseStopsIt) {
  Typematic typematic;
  typematic.Press(80, 0);
  typematic.Release(72);  // another key, let go meanwhile
  EXPECT_EQ(typematic.TakeRepeats(600 * kMs), 2);
  typematic.Release(80);
  EXPECT_FALSE(typematic.Holding());
  EXPECT_EQ(typematic.TakeRepeats(5000 * kMs), 0);
  EXPECT_EQ(typematic.NextRepeatNs(), Typematic::kNever);
}

TEST(Typematic, AKeyPressedWhileAnotherIsHeldTakesOver) {
  Typematic typematic;
  typematic.Press(80, 0);
  EXPECT_EQ(typematic.TakeRepeats(550 * kMs), 1);
  typematic.Press(72, 550 * kMs);  // its own delay starts afresh
  EXPECT_EQ(typematic.TakeRepeats(1000 * kMs), 0);
  EXPECT_EQ(typematic.TakeRepeats(1050 * kMs), 1);
  typematic.Release(80);  // the first key's release no longer matters
  EXPECT_TRUE(typematic.Holding());
  // A key that types nothing (Shift) still ends the repeats of the one before, as on the PC.
  typematic.Press(42, 1100 * kMs, false);
  EXPECT_EQ(typematic.TakeRepeats(9000 * kMs), 0);
}

TEST(Typematic, LosingTheKeyboardLetsGoOfEverything) {
  Typematic typematic;
  typematic.Press(80, 0);
  typematic.ReleaseAll();
  EXPECT_EQ(typematic.TakeRepeats(2000 * kMs), 0);
}

}  // namespace
}  // namespace backends

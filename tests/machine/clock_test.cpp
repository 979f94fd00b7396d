/*
 * Checks delays, the time of day and random numbers against the headless machine's simulated time.
 * Tests move that time with Delay or Advance and compare exact values, with no real waiting. The
 * machine:: functions take no machine argument, so each test creates its headless::Machine first.
 */
#include <gtest/gtest.h>

#include <array>

#include "backends/headless/headless.h"
#include "machine/clock.h"

namespace {

TEST(Clock, DelayLetsExactlyThatMuchTimePass) {
  headless::Machine machine;
  for (uint16_t ms : {0, 1, 2, 70, 1000}) {
    uint64_t before = machine.NowUs();
    machine::Delay(ms);
    EXPECT_EQ(machine.NowUs() - before, ms * 1000u);
  }
}

// 7:05:09 plus 61.999 s is 7:06:10.999; the fraction is dropped, and ten seconds read as 10h.
TEST(Clock, TheRealTimeClockRunsFromTheSetTimeInPackedDecimal) {
  headless::Machine machine;
  struct Case {
    int h, m, s;
    uint32_t after_ms;
    uint8_t hours, minutes, seconds;
  } cases[] = {
      {12, 0, 0, 0, 0x12, 0x00, 0x00},
      {9, 59, 58, 2500, 0x10, 0x00, 0x00},
      {23, 59, 59, 1000, 0x00, 0x00, 0x00},  // midnight wraps
      {7, 5, 9, 61999, 0x07, 0x06, 0x10},
  };
  for (const Case& c : cases) {
    machine.SetClock(c.h, c.m, c.s);
    // Reset takes back the time advanced by the case before but must keep the clock just set.
    machine.Reset();
    machine.Advance(c.after_ms);
    machine::RealTimeClock now = machine::ReadRealTimeClock();
    EXPECT_EQ(now.hours, c.hours) << c.h << ":" << c.m << ":" << c.s << " + " << c.after_ms;
    EXPECT_EQ(now.minutes, c.minutes) << c.h << ":" << c.m << ":" << c.s << " + " << c.after_ms;
    EXPECT_EQ(now.seconds, c.seconds) << c.h << ":" << c.m << ":" << c.s << " + " << c.after_ms;
  }
  machine.SetClock(12, 0, 0);
}

TEST(Clock, RandomIsInRangeAndEvenlySpread) {
  headless::Machine machine;
  machine::Randomize();
  EXPECT_EQ(machine::Random(0), 0);
  EXPECT_EQ(machine::Random(1), 0);
  std::array<int, 6> counts{};
  for (int i = 0; i < 60000; ++i) {
    uint16_t value = machine::Random(6);
    ASSERT_LT(value, 6);
    ++counts[value];
  }
  // The standard deviation of a count is about 91, so 500 leaves ample room for chance.
  for (int count : counts) EXPECT_NEAR(count, 10000, 500);
  // The largest 16-bit limit would expose an overflow in the scaling.
  for (int i = 0; i < 1000; ++i) ASSERT_LT(machine::Random(65535), 65535);
}

TEST(Clock, RandomizeSeedsFromTheTimeOfDay) {
  headless::Machine machine;
  auto draws = [] {
    machine::Randomize();
    std::array<uint16_t, 8> values;
    for (uint16_t& v : values) v = machine::Random(1000);
    return values;
  };
  machine.Advance(1230);
  auto first = draws();
  machine.Reset();
  machine.Advance(1230);
  EXPECT_EQ(draws(), first) << "the same time of day gives the same numbers";
  // Time goes from 1230 to 1240 ms, enough for another seed.
  machine.Advance(10);  // one hundredth of a second later
  EXPECT_NE(draws(), first);
}

}  // namespace

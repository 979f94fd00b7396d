#include "backends/web/web_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "machine/power_on.h"
#include "machine/retrace.h"

namespace web {
namespace {

constexpr uint64_t kMs = 1'000'000;

// A browser that clamps nested timers: a sleep never ends sooner than 4 ms after it began.
uint64_t WakeAfterSleep(uint64_t host, uint64_t deadline) {
  return std::max(deadline, host + 4 * kMs);
}

TEST(WebClock, ARunOfShortWaitsKeepsItsLengthWhateverTheWakeUps) {
  // The page turn: 434 waits of 2 ms with a little drawing between them.
  WebClock clock;
  uint64_t host = 0;
  for (int step = 0; step < 434; ++step) {
    host += 20'000;  // the step's drawing
    const uint64_t deadline = clock.Deadline(2 * kMs, host);
    if (host < deadline) host = WakeAfterSleep(host, deadline);
    clock.EndWait(deadline);
  }
  EXPECT_EQ(clock.NowNs(), 868 * kMs);
  // On the page's clock the run ends within one late wake-up of that; counting sleeps would
  // have taken 434 x 4 ms.
  EXPECT_GE(host, 868 * kMs);
  EXPECT_LE(host, 872 * kMs);
}

TEST(WebClock, AWaitAfterPollingLastsItsWholeLengthFromThere) {
  WebClock clock;
  clock.EndWait(10 * kMs);
  clock.Poll(25 * kMs, 100 * kMs);  // the program waited for a retrace meanwhile
  EXPECT_EQ(clock.Deadline(10 * kMs, 25 * kMs), 35 * kMs);
}

TEST(WebClock, AWaitLongAfterThePreviousStartsFromTheHostClock) {
  WebClock clock;
  clock.EndWait(10 * kMs);
  // The page was throttled in the background: no catching up on a second of waits.
  EXPECT_EQ(clock.Deadline(2 * kMs, 1010 * kMs), 1012 * kMs);
  // Within the allowance the chain of deadlines goes on.
  EXPECT_EQ(clock.Deadline(2 * kMs, 10 * kMs + WebClock::kMaxBehindNs), 12 * kMs);
}

TEST(WebClock, PollsStopAtTheNextRetraceEdgeAndNeverGoBack) {
  WebClock clock;
  clock.Poll(50 * kMs, 20 * kMs);
  EXPECT_EQ(clock.NowNs(), 20 * kMs);
  clock.Poll(50 * kMs, 30 * kMs);
  EXPECT_EQ(clock.NowNs(), 30 * kMs);
  clock.Poll(40 * kMs, 60 * kMs);
  EXPECT_EQ(clock.NowNs(), 40 * kMs);
  clock.Poll(35 * kMs, 60 * kMs);  // a host clock reading from before
  EXPECT_EQ(clock.NowNs(), 40 * kMs);
  clock.EndWait(39 * kMs);
  EXPECT_EQ(clock.NowNs(), 40 * kMs);
}

// A program that waits for the end of every retrace, as the menus do, on a host that can only
// look every 5 ms: the 64-microsecond retraces are all seen, one frame each.
TEST(WebClock, AProgramPollingOnACoarseHostSeesEveryRetrace) {
  machine::PowerOn();  // mode 03h at machine time 0: 70.086 frames a second
  WebClock clock;
  uint64_t host = 0;
  auto in_retrace = [&] {
    host += 5 * kMs;
    clock.Poll(host, machine::retrace::NextVerticalEdgeNs(clock.NowNs()));
    return machine::retrace::InVerticalRetrace(clock.NowNs());
  };
  int retraces = 0;
  for (;;) {
    while (!in_retrace()) {
    }
    while (in_retrace()) {
    }
    if (clock.NowNs() > 1000 * kMs) break;
    ++retraces;
  }
  // Frame 0's retrace was under way at the start; frames 1 to 70 begin within the first second.
  EXPECT_EQ(retraces, 70);
}

}  // namespace
}  // namespace web

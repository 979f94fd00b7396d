// Machine time on a host's clock (the windows' and the browser's): waits keep their total length
// however late the host wakes, and a retrace passed over by the backend's own work is still seen.
#include "backends/common/machine_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "backends/common/retrace_deadlines.h"
#include "machine/power_on.h"
#include "machine/retrace.h"

namespace backends {
namespace {

constexpr uint64_t kUs = 1'000;
constexpr uint64_t kMs = 1'000'000;

struct WaitRun {
  uint64_t wait_ns, late_ns, work_ns;
  int waits;
  // A sleep never ends sooner than this after it began (a browser clamps nested timers so).
  uint64_t shortest_sleep_ns = 0;
};

// Runs the waits as the page turn does (work, wait, work, wait...) on a host that wakes each
// wait late by the same amount; returns the host time at the end.
uint64_t RunWaits(const WaitRun& run) {
  MachineClock clock;
  uint64_t host = 0;
  for (int i = 0; i < run.waits; ++i) {
    host += run.work_ns;
    clock.Arrive(host);
    const uint64_t deadline = clock.BeginWait(run.wait_ns);
    if (host < deadline) host = std::max(deadline, host + run.shortest_sleep_ns) + run.late_ns;
    clock.EndWait(host, deadline);
    EXPECT_EQ(clock.NowNs(), host);
  }
  return host;
}

TEST(MachineClockTest, WaitsKeepTheirTotalLengthWhateverTheLateness) {
  const WaitRun runs[] = {
      {2 * kMs, 0, 0, 434},                // exact host
      {2 * kMs, 70 * kUs, 0, 434},         // the usual sleep slack
      {2 * kMs, 70 * kUs, 40 * kUs, 434},  // with drawing between the waits
      {2 * kMs, 1900 * kUs, 0, 434},       // nearly a whole wait late every time
      {30 * kMs, 3 * kMs, 100 * kUs, 20},
      {2 * kMs, 0, 20 * kUs, 434, 4 * kMs},          // a browser: no sleep shorter than 4 ms
      {2 * kMs, 300 * kUs, 20 * kUs, 434, 4 * kMs},  // and late besides
  };
  for (const WaitRun& run : runs) {
    const uint64_t nominal = run.waits * (run.wait_ns + run.work_ns);
    const uint64_t took = RunWaits(run);
    EXPECT_GE(took, nominal) << "late " << run.late_ns;
    // Only the last wake-up's lateness is not paid back.
    EXPECT_LE(took, nominal + run.late_ns + run.shortest_sleep_ns) << "late " << run.late_ns;
  }
}

TEST(MachineClockTest, LatenessBeyondAWaitIsPaidBackOverTheFollowingWaits) {
  MachineClock clock;
  clock.Arrive(0);
  uint64_t deadline = clock.BeginWait(2 * kMs);
  clock.EndWait(deadline + 5 * kMs, deadline);  // 5 ms late
  // The next two waits end at once, the third is 1 ms short.
  uint64_t host = clock.NowNs();
  for (uint64_t expected_length : {0 * kMs, 0 * kMs, 1 * kMs, 2 * kMs}) {
    deadline = clock.BeginWait(2 * kMs);
    EXPECT_EQ(deadline - host, expected_length);
    host = deadline;
    clock.EndWait(host, deadline);
  }
}

TEST(MachineClockTest, AStallIsNotPaidBackBeyondTheCap) {
  MachineClock clock;
  clock.Arrive(0);
  const uint64_t deadline = clock.BeginWait(2 * kMs);
  clock.EndWait(deadline + 1'000 * kMs, deadline);  // the host stalled for a second
  EXPECT_EQ(clock.CarriedLatenessNs(), MachineClock::kMaxCarriedNs);
}

TEST(MachineClockTest, WorkPastARetraceStopsAtItsEdgeOnce) {
  MachineClock clock;
  const uint64_t retrace_start = 14 * kMs;
  clock.Arrive(10 * kMs);
  // The backend slept past the whole 64 us retrace: the program still sees its start.
  clock.SettleAfterWork(retrace_start + 200 * kUs, retrace_start);
  EXPECT_EQ(clock.NowNs(), retrace_start);
  // At its next poll the program is back on the host's time.
  clock.Arrive(retrace_start + 210 * kUs);
  EXPECT_EQ(clock.NowNs(), retrace_start + 210 * kUs);
}

TEST(MachineClockTest, WorkBeforeTheEdgeKeepsTheHostTimeAndTimeNeverGoesBack) {
  MachineClock clock;
  clock.Arrive(10 * kMs);
  clock.SettleAfterWork(11 * kMs, 14 * kMs);
  EXPECT_EQ(clock.NowNs(), 11 * kMs);
  clock.SettleAfterWork(12 * kMs, 5 * kMs);  // an edge already behind
  EXPECT_EQ(clock.NowNs(), 11 * kMs);
  clock.Arrive(3 * kMs);
  EXPECT_EQ(clock.NowNs(), 11 * kMs);
}

// A program that waits for the end of every retrace, as the menus do, on a host whose every poll
// takes poll_ns (a browser's page sleeps that long, or until its next frame): the 64-microsecond
// retraces are all seen, one frame each. With arrive_edge_by_edge, the browser's rule for a page
// that sleeps until its next frame once it has caught up: each poll arrives edge by edge.
int RetracesSeenInASecond(uint64_t poll_ns, bool arrive_edge_by_edge) {
  machine::PowerOn();  // mode 03h at machine time 0: 70.086 frames a second
  MachineClock clock;
  uint64_t host = 0;
  auto in_retrace = [&] {
    if (arrive_edge_by_edge) {
      clock.ArriveEdgeByEdge(host, NextRetraceEdgeNs(clock.NowNs()));
      if (clock.NowNs() == host) host += poll_ns;  // caught up: asleep until the next frame
    } else {
      clock.Arrive(host);
      const uint64_t arrival = clock.NowNs();
      host += poll_ns;
      clock.SettleAfterWork(host, NextRetraceEdgeNs(arrival));
    }
    return machine::retrace::InVerticalRetrace(clock.NowNs());
  };
  int retraces = 0;
  for (;;) {
    while (!in_retrace()) {
    }
    if (clock.NowNs() > 1000 * kMs) break;
    while (in_retrace()) {
    }
    ++retraces;
  }
  return retraces;
}

TEST(MachineClockTest, AProgramPollingOnACoarseHostSeesEveryRetrace) {
  // Frame 0's retrace was under way at the start; frames 1 to 70 begin within the first second.
  EXPECT_EQ(RetracesSeenInASecond(5 * kMs, false), 70);
}

TEST(MachineClockTest, AProgramWakingWithTheBrowsersFramesSeesEveryRetraceEdgeByEdge) {
  const uint64_t frame_ns = 16'666'667;
  // Frames 0 to 70: the first poll, at time 0, meets frame 0's retrace under way.
  EXPECT_EQ(RetracesSeenInASecond(frame_ns, true), 71);
  // Arriving at the host's time, a wake after two retraces shows only the first.
  EXPECT_LT(RetracesSeenInASecond(frame_ns, false), 70);
}

TEST(MachineClockTest, AfterAStallMachineTimeIsBackOnTheHostsAtOnce) {
  MachineClock clock;
  clock.Arrive(10 * kMs);
  clock.ArriveEdgeByEdge(40 * kMs, 14 * kMs);
  EXPECT_EQ(clock.NowNs(), 14 * kMs);
  const uint64_t later = 14 * kMs + MachineClock::kMaxReplayNs + 1;
  clock.ArriveEdgeByEdge(later, 28 * kMs);
  EXPECT_EQ(clock.NowNs(), later);
}

}  // namespace
}  // namespace backends

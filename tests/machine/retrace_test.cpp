/*
 * Measures the vertical retrace in machine time by polling the input status port, and checks its
 * period, its length and the behaviour of WaitRetraceEnd. The polling loops have no delay in them,
 * so they end only because reading the port lets the machine's clock advance. Tests find a retrace
 * edge first and measure from there, which makes the results independent of where in a frame the
 * machine started.
 */
#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "machine/vga.h"
#include "screen/screen_services.h"

namespace {

// The scan rate is 31469 lines a second, so a line takes about 31.78 us and a retrace of two lines
// about 63.6 us.
constexpr double kUsPerLine = 1e6 / 31469;

bool InRetrace() {
  return (machine::In(0x3DA) & 0x08) != 0;
}

// The machine time of the next retrace start, found by polling.
uint64_t NextRetraceStartUs(headless::Machine& machine) {
  // A retrace already under way is left first; otherwise the function would return a moment in its
  // middle instead of a start.
  while (InRetrace()) {
  }
  while (!InRetrace()) {
  }
  return machine.NowUs();
}

TEST(Retrace, PeriodIsTheModesFrameRate) {
  struct Case {
    uint8_t mode;
    double hertz;
  } cases[] = {
      {machine::kMode13h, 70.086}, {machine::kMode12h, 59.94}, {machine::kMode03h, 70.086}};
  for (const Case& c : cases) {
    headless::Machine machine;
    machine::SetVideoMode(c.mode);
    uint64_t first = NextRetraceStartUs(machine);
    uint64_t later = first;
    // Averaging over 70 frames divides the inaccuracy of the two polled edges by 70, which permits
    // a tolerance of 2 us on a period of 14268 or 16683 us.
    for (int i = 0; i < 70; ++i) later = NextRetraceStartUs(machine);
    double period_us = static_cast<double>(later - first) / 70;
    EXPECT_NEAR(period_us, 1e6 / c.hertz, 2.0) << "mode " << int(c.mode);
  }
}

TEST(Retrace, LastsTwoScanLines) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode13h);
  uint64_t start = NextRetraceStartUs(machine);
  while (InRetrace()) {
  }
  EXPECT_NEAR(static_cast<double>(machine.NowUs() - start), 2 * kUsPerLine, 3.0);
}

TEST(Retrace, WaitRetraceEndOutsideARetraceWaitsForTheNextOne) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode13h);
  NextRetraceStartUs(machine);
  // Runs on to the end of the retrace, the point from which the five milliseconds below are
  // counted.
  while (InRetrace()) {
  }
  machine.Advance(5);  // well inside the frame
  ASSERT_FALSE(machine.InRetrace());
  uint64_t before = machine.NowUs();
  WaitRetraceEnd();
  EXPECT_FALSE(machine.InRetrace());
  // Five milliseconds after the end of one retrace, the end of the next is a frame of 14268 us
  // minus those five milliseconds away.
  EXPECT_NEAR(static_cast<double>(machine.NowUs() - before), 14268.2 - 5000, 15.0);
}

TEST(Retrace, WaitRetraceEndInsideARetraceEndsWithIt) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode13h);
  uint64_t start = NextRetraceStartUs(machine);
  ASSERT_TRUE(machine.InRetrace());
  WaitRetraceEnd();
  EXPECT_FALSE(machine.InRetrace());
  // The limit is about 84 us, far below the 14268 us of a frame.
  EXPECT_LT(machine.NowUs() - start, 2 * kUsPerLine + 20) << "it must not wait a whole frame";
}

TEST(Retrace, BlankingBitIsSetThroughoutTheRetrace) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode12h);
  NextRetraceStartUs(machine);
  // Polling starts right at a retrace start so that the first samples fall inside it; samples
  // outside are not judged.
  for (int i = 0; i < 20; ++i) {
    uint8_t status = machine::In(0x3DA);
    if (status & 0x08) {
      EXPECT_TRUE(status & 0x01);
    }
  }
}

TEST(Retrace, IdleWaitingCostsFewPolls) {
  headless::Machine machine;
  machine::SetVideoMode(machine::kMode13h);
  int polls = 0;
  uint64_t start = machine.NowUs();
  while (machine.NowUs() - start < 10'000'000) {  // ten seconds of waiting for frames
    machine::In(0x3DA);
    ++polls;
  }
  // Ten seconds hold about 701 frames with two edges each. The limit of 42060 therefore allows 30
  // polls per edge.
  EXPECT_LT(polls, 701 * 2 * 3 * 10) << "the clock should skip the time between edges";
}

}  // namespace

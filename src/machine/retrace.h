// The display's timing as the program can see it through port 3DAh: the vertical retrace at the
// start of every frame, blanking around it and at the end of every scan line.
#pragma once
#include <cstdint>

namespace machine::retrace {

constexpr uint64_t kScanLinesPerSecond = 31469;
constexpr uint64_t kRetraceLines = 2;

// Frames per second of a mode as a fraction: 70.086 Hz (13h, 03h) or 59.94 Hz (12h).
struct FrameRate {
  uint64_t numerator, denominator;
};
FrameRate RateOf(uint8_t mode);

// The input status bits at a machine time: bit 3 in vertical retrace, bit 0 in any blanking.
uint8_t StatusBits(uint64_t now_ns);
bool InVerticalRetrace(uint64_t now_ns);
// The next machine time after now_ns at which the vertical retrace or vertical blanking
// begins or ends.
uint64_t NextVerticalEdgeNs(uint64_t now_ns);
// Whole frames begun since the last mode set, and the frame period in nanoseconds.
uint64_t FramesBegun(uint64_t now_ns);
// The machine time at which frame `index` (0: the one the last mode set began) begins.
uint64_t FrameBeginNs(uint64_t index);
double FramePeriodNs();

}  // namespace machine::retrace

/*
 * Works out where the display is in its frame from the machine time, the adapter's mode and the
 * time of the last mode set, and keeps no state of its own. PhaseAt splits the time since the mode
 * set into a frame's start and the offset into it; the status queries compare that offset with
 * line counts turned into nanoseconds.
 */
#include "machine/retrace.h"

#include "machine/vga_state.h"

namespace machine::retrace {

namespace {

__extension__ typedef unsigned __int128 u128;
constexpr uint64_t kNsPerSecond = 1'000'000'000;

// Frame k begins ceil(k / rate) seconds after the mode set.
uint64_t FrameStartNs(uint64_t frame, FrameRate rate) {
  // The product needs 128 bits: in 64, FrameAt's elapsed_ns * 70086 would overflow after about 73
  // hours.
  u128 scaled = static_cast<u128>(frame) * kNsPerSecond * rate.denominator;
  // Rounding up makes FrameAt give back the same frame for its own start. Frame 1 at 70.086 Hz
  // starts at 14268184.8 ns, so at 14268185; cut to 14268184 it would still count as frame 0.
  return static_cast<uint64_t>((scaled + rate.numerator - 1) / rate.numerator);
}

uint64_t FrameAt(uint64_t elapsed_ns, FrameRate rate) {
  u128 scaled = static_cast<u128>(elapsed_ns) * rate.numerator;
  return static_cast<uint64_t>(scaled / (static_cast<u128>(kNsPerSecond) * rate.denominator));
}

uint64_t LinesToNs(uint64_t lines) {
  return lines * kNsPerSecond / kScanLinesPerSecond;
}

uint64_t VisibleLines(uint8_t mode) {
  return mode == 0x12 ? 480 : 400;
}

// The blanking lines of a frame come first, the retrace at their start.
uint64_t BlankLines(FrameRate rate, uint8_t mode) {
  // 31469000 / 70086 gives 449 lines, 49 of them blank; mode 12h has 525 and 45.
  uint64_t lines = kScanLinesPerSecond * rate.denominator / rate.numerator;
  return lines - VisibleLines(mode);
}

struct Phase {
  uint64_t frame_start_ns;  // machine time
  uint64_t into_frame_ns;
};

Phase PhaseAt(uint64_t now_ns) {
  const vga::State& adapter = vga::Adapter();
  FrameRate rate = RateOf(adapter.mode);
  // A time before the mode set counts as 0, since the unsigned difference would wrap.
  uint64_t elapsed = now_ns >= adapter.mode_set_ns ? now_ns - adapter.mode_set_ns : 0;
  uint64_t start = FrameStartNs(FrameAt(elapsed, rate), rate);
  return {adapter.mode_set_ns + start, elapsed - start};
}

}  // namespace

FrameRate RateOf(uint8_t mode) {
  if (mode == 0x12) return {5994, 100};
  return {70086, 1000};
}

bool InVerticalRetrace(uint64_t now_ns) {
  return PhaseAt(now_ns).into_frame_ns < LinesToNs(kRetraceLines);
}

uint8_t StatusBits(uint64_t now_ns) {
  const uint8_t mode = vga::Adapter().mode;
  Phase phase = PhaseAt(now_ns);
  bool retrace = phase.into_frame_ns < LinesToNs(kRetraceLines);
  bool vertical_blank = phase.into_frame_ns < LinesToNs(BlankLines(RateOf(mode), mode));
  // The last fifth of every scan line is horizontal blanking (160 of 800 pixel clocks).
  uint64_t into_line = phase.into_frame_ns % LinesToNs(1);
  // A line is 31777 ns, so its blanking starts at 25421 ns.
  bool horizontal_blank = into_line >= LinesToNs(1) * 4 / 5;
  uint8_t bits = 0;
  if (retrace) bits |= 0x08;
  if (retrace || vertical_blank || horizontal_blank) bits |= 0x01;
  return bits;
}

uint64_t NextVerticalEdgeNs(uint64_t now_ns) {
  const uint8_t mode = vga::Adapter().mode;
  FrameRate rate = RateOf(mode);
  Phase phase = PhaseAt(now_ns);
  // Ascending order matters: the first edge beyond the offset is the nearest one.
  const uint64_t edges[] = {LinesToNs(kRetraceLines), LinesToNs(BlankLines(rate, mode))};
  for (uint64_t edge : edges) {
    if (phase.into_frame_ns < edge) return phase.frame_start_ns + edge;
  }
  const vga::State& adapter = vga::Adapter();
  // Past both edges, in the visible lines, the next edge is the retrace that opens the following
  // frame.
  uint64_t next_frame = FrameAt(phase.frame_start_ns - adapter.mode_set_ns, rate) + 1;
  return adapter.mode_set_ns + FrameStartNs(next_frame, rate);
}

uint64_t FramesBegun(uint64_t now_ns) {
  const vga::State& adapter = vga::Adapter();
  uint64_t elapsed = now_ns >= adapter.mode_set_ns ? now_ns - adapter.mode_set_ns : 0;
  // The frame in progress counts, so the result is at least 1.
  return FrameAt(elapsed, RateOf(adapter.mode)) + 1;
}

uint64_t FrameBeginNs(uint64_t index) {
  const vga::State& adapter = vga::Adapter();
  return adapter.mode_set_ns + FrameStartNs(index, RateOf(adapter.mode));
}

double FramePeriodNs() {
  FrameRate rate = RateOf(vga::Adapter().mode);
  return static_cast<double>(kNsPerSecond) * rate.denominator / rate.numerator;
}

}  // namespace machine::retrace

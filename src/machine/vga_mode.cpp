// The video BIOS mode set (int 10h, AH = 0).
#include "machine/backend.h"
#include "machine/retrace.h"
#include "machine/text_screen.h"
#include "machine/vga.h"
#include "machine/vga_state.h"

namespace machine {

namespace vga {

namespace {
// The frames of the modes set before the current one, and their periods added up.
uint64_t frames_of_earlier_modes = 0;
double frame_time_of_earlier_modes_ns = 0;
}  // namespace

// Includes the frame in progress, so it is 1 right after power-on.
uint64_t FramesShown(uint64_t now_ns) {
  return frames_of_earlier_modes + retrace::FramesBegun(now_ns);
}

// Weights each mode by its frames: 70 at 14.27 ms and 60 at 16.68 ms average about 15.38 ms. The
// current mode has at least one frame, so the divisor is not zero.
double MeanFramePeriodNs(uint64_t now_ns) {
  const uint64_t current = retrace::FramesBegun(now_ns);
  const uint64_t frames = frames_of_earlier_modes + current;
  return (frame_time_of_earlier_modes_ns + current * retrace::FramePeriodNs()) / frames;
}

void Reset() {
  State& adapter = Adapter();
  adapter = State{};
  frames_of_earlier_modes = 0;
  frame_time_of_earlier_modes_ns = 0;
  LoadDefaultColours(adapter.mode);
  // Has to follow the assignment of State{}, which sets this time to 0.
  adapter.mode_set_ns = CurrentBackend().NowNs();
}

}  // namespace vga

void SetVideoMode(uint8_t mode) {
  vga::State& adapter = vga::Adapter();
  const uint64_t now = CurrentBackend().NowNs();
  // The old mode's frames and period must be added up before mode and mode_set_ns change, because
  // both are computed from them. A frame cut short by the mode set counts as a full one.
  const uint64_t frames = retrace::FramesBegun(now);
  vga::frames_of_earlier_modes += frames;
  vga::frame_time_of_earlier_modes_ns += frames * retrace::FramePeriodNs();
  adapter.mode = mode;
  adapter.linear.fill(0);
  for (auto& plane : adapter.planes) plane.fill(0);
  adapter.dac.write_index = adapter.dac.write_component = 0;
  adapter.dac.read_index = adapter.dac.read_component = 0;
  adapter.dac.pixel_mask = 0xFF;
  adapter.map_mask = 0x0F;
  adapter.read_map_select = 0;
  adapter.attribute.expect_data = false;
  adapter.attribute.display_on = true;
  vga::LoadDefaultColours(mode);
  adapter.mode_set_ns = now;
  if (mode == kMode03h) text_screen::Clear();
  // The fills above bypass NoteVideoWrite, so the change is noted here for the whole screen.
  vga::NoteChange();
}

uint8_t VideoMode() {
  return vga::Adapter().mode;
}

}  // namespace machine

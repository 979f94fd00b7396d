// The sequencer (3C4h index, 3C5h data) and the graphics controller (3CEh index, 3CFh data):
// of these the magazine uses the map mask (sequencer 2) and the read map select (graphics 4).
#include "machine/vga_state.h"

namespace machine::vga {

namespace {
constexpr uint8_t kMapMaskIndex = 2;
constexpr uint8_t kReadMapSelectIndex = 4;
}  // namespace

void SequencerOut(uint16_t port, uint8_t value) {
  State& adapter = Adapter();
  if (port == 0x3C4) {
    adapter.sequencer_index = value;
  } else if (adapter.sequencer_index == kMapMaskIndex) {
    // Four planes, four bits; the rest is not kept. Where writes go changes nothing shown.
    adapter.map_mask = value & 0x0F;
  }
}

uint8_t SequencerIn(uint16_t port) {
  const State& adapter = Adapter();
  if (port == 0x3C4) return adapter.sequencer_index;
  return adapter.sequencer_index == kMapMaskIndex ? adapter.map_mask : 0;
}

void GraphicsOut(uint16_t port, uint8_t value) {
  State& adapter = Adapter();
  if (port == 0x3CE) {
    adapter.graphics_index = value;
  } else if (adapter.graphics_index == kReadMapSelectIndex) {
    adapter.read_map_select = value & 0x03;
  }
}

uint8_t GraphicsIn(uint16_t port) {
  const State& adapter = Adapter();
  if (port == 0x3CE) return adapter.graphics_index;
  return adapter.graphics_index == kReadMapSelectIndex ? adapter.read_map_select : 0;
}

}  // namespace machine::vga

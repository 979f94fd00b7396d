// The frame buffer at A000h: linear in mode 13h, four planes behind the map mask and the read map
// select in mode 12h. Text mode keeps its characters in the text screen, not here.
#include <cstring>

#include "machine/activity.h"
#include "machine/vga.h"
#include "machine/vga_state.h"

namespace machine {

namespace {

bool Planar() {
  return vga::Adapter().mode == kMode12h;
}

void WritePlanes(uint32_t offset, uint8_t value) {
  vga::State& adapter = vga::Adapter();
  for (int plane = 0; plane < 4; ++plane) {
    if (adapter.map_mask & (1 << plane)) adapter.planes[plane][offset] = value;
  }
}

}  // namespace

// A byte at a time is how much of the magazine draws: these two go straight to the memory.
void PokeVideo(uint32_t offset, uint8_t value) {
  vga::State& adapter = vga::Adapter();
  if (Planar()) {
    if (offset >= vga::kPlaneBytes) return;
    WritePlanes(offset, value);
  } else {
    if (offset >= vga::kLinearBytes) return;
    adapter.linear[offset] = value;
  }
  vga::NoteVideoWrite(offset, 1);
  NoteActivity();
}

uint8_t PeekVideo(uint32_t offset) {
  const vga::State& adapter = vga::Adapter();
  if (Planar()) {
    return offset < vga::kPlaneBytes ? adapter.planes[adapter.read_map_select][offset] : 0;
  }
  return offset < vga::kLinearBytes ? adapter.linear[offset] : 0;
}

void PokeVideoBlock(uint32_t offset, const uint8_t* source, uint32_t count) {
  vga::State& adapter = vga::Adapter();
  const uint32_t size = Planar() ? vga::kPlaneBytes : vga::kLinearBytes;
  if (offset >= size || count == 0) return;
  const uint32_t shown = count < size - offset ? count : size - offset;
  if (Planar()) {
    for (int plane = 0; plane < 4; ++plane) {
      if (adapter.map_mask & (1 << plane)) {
        std::memcpy(adapter.planes[plane].data() + offset, source, shown);
      }
    }
  } else {
    std::memcpy(adapter.linear.data() + offset, source, shown);
  }
  vga::NoteVideoWrite(offset, shown);
  NoteActivity();
}

void PeekVideoBlock(uint32_t offset, uint8_t* destination, uint32_t count) {
  const vga::State& adapter = vga::Adapter();
  const uint32_t size = Planar() ? vga::kPlaneBytes : vga::kLinearBytes;
  const uint8_t* memory =
      Planar() ? adapter.planes[adapter.read_map_select].data() : adapter.linear.data();
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t at = static_cast<uint64_t>(offset) + i;
    destination[i] = at < size ? memory[at] : 0;
  }
}

}  // namespace machine

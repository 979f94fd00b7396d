// The frame buffer at A000h: linear in mode 13h, four planes behind the map mask and the read map
// select in mode 12h. Text mode keeps its characters in the text screen, not here.
#include <algorithm>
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

// Whether a byte written at offset leaves every plane the map mask lets it reach as it was.
bool PlanesHold(uint32_t offset, uint8_t value) {
  const vga::State& adapter = vga::Adapter();
  for (int plane = 0; plane < 4; ++plane) {
    if ((adapter.map_mask & (1 << plane)) && adapter.planes[plane][offset] != value) return false;
  }
  return true;
}

// The first and one past the last of the `count` bytes at memory that differ from source;
// first == end when none does.
void DifferingSpan(const uint8_t* memory, const uint8_t* source, uint32_t count, uint32_t& first,
                   uint32_t& end) {
  uint32_t low = 0;
  while (low < count && memory[low] == source[low]) ++low;
  uint32_t high = count;
  while (high > low && memory[high - 1] == source[high - 1]) --high;
  first = std::min(first, low);
  if (high > low) end = std::max(end, high);
}

}  // namespace

// A byte at a time is how much of the magazine draws: these two go straight to the memory.
// The magazine redraws some things every pass as they were (the clock): while a backend takes
// the changes, what a write leaves as it was is no change.
void PokeVideo(uint32_t offset, uint8_t value) {
  vga::State& adapter = vga::Adapter();
  const bool tracked = !adapter.changes.whole;
  bool same;
  if (Planar()) {
    if (offset >= vga::kPlaneBytes) return;
    same = tracked && PlanesHold(offset, value);
    WritePlanes(offset, value);
  } else {
    if (offset >= vga::kLinearBytes) return;
    same = tracked && adapter.linear[offset] == value;
    adapter.linear[offset] = value;
  }
  if (!same) vga::NoteVideoWrite(offset, 1);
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
  // While changes are taken, only the span that differs from what is there counts as written.
  const bool tracked = !adapter.changes.whole;
  uint32_t first = shown, end = 0;
  if (Planar()) {
    for (int plane = 0; plane < 4; ++plane) {
      if (adapter.map_mask & (1 << plane)) {
        uint8_t* memory = adapter.planes[plane].data() + offset;
        if (tracked) DifferingSpan(memory, source, shown, first, end);
        std::memcpy(memory, source, shown);
      }
    }
  } else {
    uint8_t* memory = adapter.linear.data() + offset;
    if (tracked) DifferingSpan(memory, source, shown, first, end);
    std::memcpy(memory, source, shown);
  }
  if (!tracked) {
    vga::NoteVideoWrite(offset, shown);
  } else if (end > first) {
    vga::NoteVideoWrite(offset + first, end - first);
  }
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

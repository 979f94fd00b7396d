// The colours the video BIOS loads at a mode set.
#include <array>

#include "machine/vga_state.h"

namespace machine::vga {

namespace {

// The 64 colours of the EGA: bits 0-2 blue, green, red at two thirds, bits 3-5 at one third.
void SetEgaColour(std::array<uint8_t, 768>& dac, int entry, int ega) {
  auto component = [ega](int strong_bit, int weak_bit) {
    return static_cast<uint8_t>(((ega >> strong_bit) & 1) * 42 + ((ega >> weak_bit) & 1) * 21);
  };
  dac[entry * 3 + 0] = component(2, 5);
  dac[entry * 3 + 1] = component(1, 4);
  dac[entry * 3 + 2] = component(0, 3);
}

// The 16 text colours as EGA colour numbers: brown is 14h, the bright ones 38h to 3Fh.
constexpr std::array<uint8_t, 16> kSixteenColours = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

constexpr std::array<uint8_t, 16> kGreys = {0,  5,  8,  11, 14, 17, 20, 24,
                                            28, 32, 36, 40, 45, 50, 56, 63};

// The 256-colour wheel: three intensities, each in three saturations; each row is the five
// component levels the wheel steps through, from its low value up to its high value.
constexpr uint8_t kWheelLevels[9][5] = {
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
};

// One turn of 24 hues from blue through magenta, red, yellow, green and cyan back to blue: in
// each sixth one component climbs or falls through the five levels while the others stay.
void SetWheel(std::array<uint8_t, 768>& dac, int first_entry, const uint8_t (&level)[5]) {
  // For each sixth: which component moves, whether it climbs, and the start colour in levels.
  struct Sixth {
    int moving;
    bool climbs;
    int start[3];
  };
  constexpr Sixth kSixths[6] = {
      {0, true, {0, 0, 4}},   // blue -> magenta: red climbs
      {2, false, {4, 0, 4}},  // magenta -> red: blue falls
      {1, true, {4, 0, 0}},   // red -> yellow: green climbs
      {0, false, {4, 4, 0}},  // yellow -> green: red falls
      {2, true, {0, 4, 0}},   // green -> cyan: blue climbs
      {1, false, {0, 4, 4}},  // cyan -> blue: green falls
  };
  int entry = first_entry;
  for (const Sixth& sixth : kSixths) {
    for (int step = 0; step < 4; ++step) {
      int levels[3] = {sixth.start[0], sixth.start[1], sixth.start[2]};
      levels[sixth.moving] = sixth.climbs ? step : 4 - step;
      for (int c = 0; c < 3; ++c) dac[entry * 3 + c] = level[levels[c]];
      ++entry;
    }
  }
}

void LoadEgaColours(State& adapter) {
  for (int ega = 0; ega < 64; ++ega) SetEgaColour(adapter.dac.entries, ega, ega);
  for (int i = 0; i < 16; ++i) adapter.attribute.registers[i] = kSixteenColours[i];
}

void Load256Colours(State& adapter) {
  auto& dac = adapter.dac.entries;
  for (int i = 0; i < 16; ++i) SetEgaColour(dac, i, kSixteenColours[i]);
  for (int i = 0; i < 16; ++i)
    dac[(16 + i) * 3] = dac[(16 + i) * 3 + 1] = dac[(16 + i) * 3 + 2] = kGreys[i];
  for (int wheel = 0; wheel < 9; ++wheel) SetWheel(dac, 32 + 24 * wheel, kWheelLevels[wheel]);
  // Entries 248 to 255 stay black.
  for (int i = 0; i < 16; ++i) adapter.attribute.registers[i] = static_cast<uint8_t>(i);
}

}  // namespace

void LoadDefaultColours(uint8_t mode) {
  State& adapter = Adapter();
  adapter.dac.entries.fill(0);
  adapter.attribute.registers.fill(0);
  if (mode == 0x13) {
    Load256Colours(adapter);
    adapter.attribute.registers[0x10] = 0x41;
  } else {
    LoadEgaColours(adapter);
    adapter.attribute.registers[0x10] = mode == 0x12 ? 0x01 : 0x0C;
  }
  adapter.attribute.registers[0x11] = 0x00;  // overscan: black
  adapter.attribute.registers[0x12] = 0x0F;  // all four colour planes enabled
  adapter.attribute.registers[0x13] = 0x00;
  adapter.attribute.registers[0x14] = 0x00;
}

}  // namespace machine::vga

// The VGA adapter's registers and memory, shared by the files that model its parts.
#pragma once
#include <array>
#include <cstdint>

namespace machine::vga {

constexpr uint32_t kLinearBytes = 64000;
constexpr uint32_t kPlaneBytes = 38400;
constexpr int kAttributeRegisters = 0x15;

struct Dac {
  std::array<uint8_t, 768> entries{};  // 6 bits each
  uint8_t write_index = 0;
  uint8_t write_component = 0;
  uint8_t read_index = 0;
  uint8_t read_component = 0;
  uint8_t pixel_mask = 0xFF;
};

struct Attribute {
  std::array<uint8_t, kAttributeRegisters> registers{};
  uint8_t index = 0;         // low five bits
  bool display_on = true;    // the PAS bit of the last index written
  bool expect_data = false;  // the flip-flop: false while the next write is an index
};

// The rows of the frame buffer or planes written since the last present, each with the span of
// pixels written in it; `whole` stands for everything (colours, mode, registers, text).
struct Changes {
  static constexpr int kRows = 480;
  bool whole = true;
  int top = kRows, bottom = -1;                 // the rows with spans, when not whole
  std::array<uint16_t, kRows> left{}, right{};  // right == 0: the row has no span
};

struct State {
  uint8_t mode = 0x03;
  Dac dac;
  Attribute attribute;
  uint8_t sequencer_index = 0;
  uint8_t map_mask = 0x0F;
  uint8_t graphics_index = 0;
  uint8_t read_map_select = 0;
  std::array<uint8_t, kLinearBytes> linear{};
  std::array<std::array<uint8_t, kPlaneBytes>, 4> planes{};
  uint64_t mode_set_ns = 0;   // machine time of the last mode set: the retrace clock's phase
  uint64_t change_count = 0;  // grows with every change to what the display shows
  Changes changes;
};

// The one adapter. Constant-initialised, so it is there before any code runs, and reached
// without a call: video memory is written a byte at a time in places.
inline State adapter_state;
inline State& Adapter() {
  return adapter_state;
}
// Something that may change every pixel shown (a colour, a register, the mode, the text).
inline void NoteChange() {
  State& adapter = Adapter();
  ++adapter.change_count;
  adapter.changes.whole = true;
}
// Bytes of video memory written at an offset (already cut to the shown memory): their rows of
// the mode's screen. Once everything is marked (as in a run that never presents) it is one test.
void MarkVideoWrite(uint32_t offset, uint32_t count);
inline void NoteVideoWrite(uint32_t offset, uint32_t count) {
  State& adapter = Adapter();
  ++adapter.change_count;
  if (!adapter.changes.whole) MarkVideoWrite(offset, count);
}

// Power-on: mode 03h with its default colours.
void Reset();

// Port handlers of the register groups.
void DacOut(uint16_t port, uint8_t value);
uint8_t DacIn(uint16_t port);
void AttributeOut(uint8_t value);
uint8_t AttributeIn();
void SequencerOut(uint16_t port, uint8_t value);
uint8_t SequencerIn(uint16_t port);
void GraphicsOut(uint16_t port, uint8_t value);
uint8_t GraphicsIn(uint16_t port);

// Frames begun since power-on, over every mode set.
uint64_t FramesShown(uint64_t now_ns);
// Their mean period, each frame counted with its mode's period.
double MeanFramePeriodNs(uint64_t now_ns);

// The mode's default colours into the DAC and the attribute registers.
void LoadDefaultColours(uint8_t mode);

}  // namespace machine::vga

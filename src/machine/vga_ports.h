// The VGA's I/O ports and register indices, by name, as the magazine programs them.
#pragma once
#include <cstdint>

namespace machine::vga_port {

constexpr uint16_t kAttribute = 0x3C0;  // index and data by turns (the flip-flop)
constexpr uint16_t kSequencerIndex = 0x3C4;
constexpr uint16_t kSequencerData = 0x3C5;
constexpr uint16_t kPixelMask = 0x3C6;
constexpr uint16_t kDacReadIndex = 0x3C7;
constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;  // red, green, blue, then the next entry
constexpr uint16_t kGraphicsIndex = 0x3CE;
constexpr uint16_t kGraphicsData = 0x3CF;
constexpr uint16_t kInputStatus = 0x3DA;  // a read also resets the attribute flip-flop

constexpr uint8_t kVerticalRetraceBit = 0x08;  // in the input status
constexpr uint8_t kMapMaskIndex = 2;           // sequencer: the planes a write goes to
constexpr uint8_t kReadMapSelectIndex = 4;     // graphics controller: the plane a read comes from
// Written to the attribute index after the palette registers: the display shows them again.
constexpr uint8_t kPaletteAddressSource = 0x20;

}  // namespace machine::vga_port

namespace machine {

// Sets count DAC entries from first, three 6-bit levels each, the way the magazine does it:
// the write index before every entry, then red, green and blue.
void SetDacEntries(uint8_t first, int count, const uint8_t* levels);
// Reads count DAC entries from first through the read index, three levels each.
void ReadDacEntries(uint8_t first, int count, uint8_t* levels);

}  // namespace machine

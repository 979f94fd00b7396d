/*
 * Moves colours through the DAC ports, relying on the DAC to step through red, green and blue by
 * itself.
 */
#include "machine/vga.h"
#include "machine/vga_ports.h"

namespace machine {

void SetDacEntries(uint8_t first, int count, const uint8_t* levels) {
  for (int n = 0; n < count; ++n) {
    // The index wraps at 256: with first 255, the second colour goes to entry 0.
    Out(vga_port::kDacWriteIndex, static_cast<uint8_t>(first + n));
    Out(vga_port::kDacData, levels[3 * n]);
    Out(vga_port::kDacData, levels[3 * n + 1]);
    Out(vga_port::kDacData, levels[3 * n + 2]);
  }
}

void ReadDacEntries(uint8_t first, int count, uint8_t* levels) {
  Out(vga_port::kDacReadIndex, first);
  for (int n = 0; n < 3 * count; ++n) levels[n] = In(vga_port::kDacData);
}

}  // namespace machine

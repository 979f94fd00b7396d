/*
 * Provides the 320x200 screens with picture loading, retrace timing, copies in four-byte units and
 * palette loading.
 */
#include "screen/screen_services.h"

#include <cstring>

#include "machine/files.h"
#include "machine/vga.h"
#include "machine/vga_ports.h"

void LoadS13Pixels(std::string_view path, uint8_t* destination, uint16_t count) {
  machine::DosFile file;
  machine::FileOpen(file, path);
  // Moves the file position past the leading bytes; the second read then overwrites them from
  // destination's start.
  machine::FileRead(file, destination, kS13PixelOffset);
  machine::FileRead(file, destination, count);
  machine::FileClose(file);
}

void WaitRetraceEnd() {
  // Waits for a retrace to begin, passing at once if one is under way; the second loop waits for
  // its end.
  while ((machine::In(machine::vga_port::kInputStatus) & machine::vga_port::kVerticalRetraceBit) ==
         0) {
  }
  while ((machine::In(machine::vga_port::kInputStatus) & machine::vga_port::kVerticalRetraceBit) !=
         0) {
  }
}

void CopyLongs(const uint8_t* source, uint8_t* destination, uint16_t count) {
  for (uint16_t unit = 0; unit < count / 4; ++unit) {
    std::memcpy(destination + 4 * unit, source + 4 * unit, 4);
  }
}

void CopyLongsToScreen(const uint8_t* source, uint32_t screen_offset, uint16_t count) {
  // Integer division drops the remainder: a count of 10 copies 8 bytes.
  machine::PokeVideoBlock(screen_offset, source, count / 4 * 4);
}

void SetPalette(const uint8_t* palette) {
  machine::SetDacEntries(0, 256, palette);
}

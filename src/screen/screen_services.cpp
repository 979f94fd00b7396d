#include "screen/screen_services.h"

#include <cstring>

#include "machine/files.h"
#include "machine/vga.h"

void LoadS13Pixels(std::string_view path, uint8_t* destination, uint16_t count) {
  machine::DosFile file;
  machine::FileOpen(file, path);
  machine::FileRead(file, destination, kS13PixelOffset);
  machine::FileRead(file, destination, count);
  machine::FileClose(file);
}

void WaitRetraceEnd() {
  while ((machine::In(0x3DA) & 8) == 0) {
  }
  while ((machine::In(0x3DA) & 8) != 0) {
  }
}

void CopyLongs(const uint8_t* source, uint8_t* destination, uint16_t count) {
  for (uint16_t unit = 0; unit < count / 4; ++unit) {
    std::memcpy(destination + 4 * unit, source + 4 * unit, 4);
  }
}

void CopyLongsToScreen(const uint8_t* source, uint32_t screen_offset, uint16_t count) {
  machine::PokeVideoBlock(screen_offset, source, count / 4 * 4);
}

void SetPalette(const uint8_t* palette) {
  for (int n = 0; n < 256; ++n) {
    machine::Out(0x3C8, static_cast<uint8_t>(n));
    machine::Out(0x3C9, palette[3 * n]);
    machine::Out(0x3C9, palette[3 * n + 1]);
    machine::Out(0x3C9, palette[3 * n + 2]);
  }
}

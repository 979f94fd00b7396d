#include "screen/screen_services.h"

#include <cstring>

#include "platform/files.h"
#include "platform/vga.h"

void LoadS13Pixels(std::string_view path, uint8_t* destination, uint16_t count) {
  platform::DosFile file;
  platform::FileOpen(file, path);
  platform::FileRead(file, destination, kS13PixelOffset);
  platform::FileRead(file, destination, count);
  platform::FileClose(file);
}

void WaitRetraceEnd() {
  while ((platform::In(0x3DA) & 8) == 0) {
  }
  while ((platform::In(0x3DA) & 8) != 0) {
  }
}

void CopyLongs(const uint8_t* source, uint8_t* destination, uint16_t count) {
  for (uint16_t unit = 0; unit < count / 4; ++unit) {
    std::memcpy(destination + 4 * unit, source + 4 * unit, 4);
  }
}

void CopyLongsToScreen(const uint8_t* source, uint32_t screen_offset, uint16_t count) {
  platform::PokeVideoBlock(screen_offset, source, count / 4 * 4);
}

void SetPalette(const uint8_t* palette) {
  for (int n = 0; n < 256; ++n) {
    platform::Out(0x3C8, static_cast<uint8_t>(n));
    platform::Out(0x3C9, palette[3 * n]);
    platform::Out(0x3C9, palette[3 * n + 1]);
    platform::Out(0x3C9, palette[3 * n + 2]);
  }
}

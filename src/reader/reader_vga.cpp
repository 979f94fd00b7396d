#include "reader/reader_vga.h"

#include "platform/vga.h"

void SetPlaneWriteMask(uint8_t mask) {
  platform::Out(0x3C4, 2);
  platform::Out(0x3C5, mask);
}

void SetPlaneReadSelect(uint8_t plane) {
  platform::Out(0x3CE, 4);
  platform::Out(0x3CF, plane);
}

void SetPixelMask(uint8_t mask) {
  platform::Out(0x3C6, mask);
}

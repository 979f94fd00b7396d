#include "reader/reader_vga.h"

#include "machine/vga.h"

void SetPlaneWriteMask(uint8_t mask) {
  machine::Out(0x3C4, 2);
  machine::Out(0x3C5, mask);
}

void SetPlaneReadSelect(uint8_t plane) {
  machine::Out(0x3CE, 4);
  machine::Out(0x3CF, plane);
}

void SetPixelMask(uint8_t mask) {
  machine::Out(0x3C6, mask);
}

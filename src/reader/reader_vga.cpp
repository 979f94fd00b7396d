/*
 * Sets the VGA plane and pixel-mask registers by port writes. The sequencer and graphics registers
 * need their index written before the data.
 */
#include "reader/reader_vga.h"

#include "machine/vga.h"
#include "machine/vga_ports.h"

void SetPlaneWriteMask(uint8_t mask) {
  machine::Out(machine::vga_port::kSequencerIndex, machine::vga_port::kMapMaskIndex);
  machine::Out(machine::vga_port::kSequencerData, mask);
}

void SetPlaneReadSelect(uint8_t plane) {
  machine::Out(machine::vga_port::kGraphicsIndex, machine::vga_port::kReadMapSelectIndex);
  machine::Out(machine::vga_port::kGraphicsData, plane);
}

void SetPixelMask(uint8_t mask) {
  // This register has its own port, so no index goes first.
  machine::Out(machine::vga_port::kPixelMask, mask);
}

/*
 * Loads a 16-colour picture from one file, read straight through: 48 palette bytes, then four
 * planes in turn. The pixel mask is 0 meanwhile, so the half-loaded picture stays hidden until the
 * mask returns to 0xFF.
 */
#include "machine/files.h"
#include "machine/vga.h"
#include "machine/vga_ports.h"
#include "reader/reader_screen.h"
#include "reader/reader_vga.h"

namespace {
constexpr uint32_t kPlaneBytes = 38400;
}

void LoadPlanarPicture(std::string_view file_name) {
  SetPixelMask(0);
  machine::DosFile file;
  machine::FileOpen(file, file_name);
  // Palette register i shows colour entry i; the read of 3DAh puts the flip-flop on the index.
  machine::In(machine::vga_port::kInputStatus);
  for (uint8_t i = 0; i < 16; ++i) {
    // The port takes index and value alternately, so the pair is not a duplicate.
    machine::Out(machine::vga_port::kAttribute, i);
    machine::Out(machine::vga_port::kAttribute, i);
  }
  // Restores the display's access to the palette, which the index writes above took away.
  machine::Out(machine::vga_port::kAttribute, machine::vga_port::kPaletteAddressSource);
  uint8_t level = 0;
  for (uint8_t entry = 0; entry < 16; ++entry) {
    machine::Out(machine::vga_port::kDacWriteIndex, entry);
    for (int component = 0; component < 3; ++component) {
      machine::FileRead(file, &level, 1);
      machine::Out(machine::vga_port::kDacData, level);
    }
  }
  for (uint8_t plane = 0; plane < 4; ++plane) {
    // Plane 2, for example, has mask 4; all four planes load at the same offset 0.
    SetPlaneWriteMask(static_cast<uint8_t>(1u << plane));
    machine::FileReadToVideo(file, 0, kPlaneBytes);
  }
  SetPixelMask(0xFF);
  machine::FileClose(file);
}

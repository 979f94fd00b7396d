// The colour table (DAC): ports 3C6h pixel mask, 3C7h read index, 3C8h write index, 3C9h data.
#include "machine/vga_state.h"

namespace machine::vga {

void DacOut(uint16_t port, uint8_t value) {
  Dac& dac = Adapter().dac;
  switch (port) {
    case 0x3C6:
      if (dac.pixel_mask != value) NoteChange();
      dac.pixel_mask = value;
      break;
    case 0x3C7:
      dac.read_index = value;
      dac.read_component = 0;
      break;
    case 0x3C8:
      dac.write_index = value;
      dac.write_component = 0;
      break;
    case 0x3C9: {
      // The DAC has six bits per component; the two high bits of the byte are lost. A colour
      // loaded again as it was (a whole palette set once more) changes nothing shown.
      uint8_t& entry = dac.entries[dac.write_index * 3 + dac.write_component];
      if (entry != (value & 0x3F)) NoteChange();
      entry = value & 0x3F;
      if (++dac.write_component == 3) {
        dac.write_component = 0;
        ++dac.write_index;
      }
      break;
    }
    default:
      break;
  }
}

uint8_t DacIn(uint16_t port) {
  Dac& dac = Adapter().dac;
  switch (port) {
    case 0x3C6:
      return dac.pixel_mask;
    case 0x3C8:
      return dac.write_index;
    case 0x3C9: {
      uint8_t value = dac.entries[dac.read_index * 3 + dac.read_component];
      if (++dac.read_component == 3) {
        dac.read_component = 0;
        ++dac.read_index;
      }
      return value;
    }
    default:
      return 0xFF;
  }
}

}  // namespace machine::vga

// The attribute controller, port 3C0h: one port for index and data, told apart by a flip-flop
// that a read of 3DAh sets back to "index".
#include "machine/vga_state.h"

namespace machine::vga {

void AttributeOut(uint8_t value) {
  Attribute& attribute = Adapter().attribute;
  if (!attribute.expect_data) {
    attribute.index = value & 0x1F;
    attribute.display_on = (value & 0x20) != 0;
  } else if (attribute.index < 16) {
    attribute.registers[attribute.index] = value & 0x3F;
  } else if (attribute.index < kAttributeRegisters) {
    attribute.registers[attribute.index] = value;
  }
  attribute.expect_data = !attribute.expect_data;
  NoteChange();
}

// Port 3C1h reads the register the index names.
uint8_t AttributeIn() {
  const Attribute& attribute = Adapter().attribute;
  return attribute.index < kAttributeRegisters ? attribute.registers[attribute.index] : 0;
}

}  // namespace machine::vga

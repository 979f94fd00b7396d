// The attribute controller, port 3C0h: one port for index and data, told apart by a flip-flop
// that a read of 3DAh sets back to "index".
#include "machine/vga_state.h"

namespace machine::vga {

void AttributeOut(uint8_t value) {
  Attribute& attribute = Adapter().attribute;
  if (!attribute.expect_data) {
    attribute.index = value & 0x1F;
    const bool display_on = (value & 0x20) != 0;
    if (display_on != attribute.display_on) NoteChange();
    attribute.display_on = display_on;
  } else if (attribute.index < kAttributeRegisters) {
    const uint8_t kept = attribute.index < 16 ? value & 0x3F : value;
    if (attribute.registers[attribute.index] != kept) NoteChange();
    attribute.registers[attribute.index] = kept;
  }
  attribute.expect_data = !attribute.expect_data;
}

// Port 3C1h reads the register the index names.
uint8_t AttributeIn() {
  const Attribute& attribute = Adapter().attribute;
  return attribute.index < kAttributeRegisters ? attribute.registers[attribute.index] : 0;
}

}  // namespace machine::vga

// Port I/O to the adapter's register groups.
#include "machine/activity.h"
#include "machine/backend.h"
#include "machine/retrace.h"
#include "machine/vga.h"
#include "machine/vga_state.h"

namespace machine {

// Passes the byte to the register group that owns the port. A port outside these groups changes no
// register, but still counts as activity.
void Out(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3C0:
      vga::AttributeOut(value);
      break;
    case 0x3C4:
    case 0x3C5:
      vga::SequencerOut(port, value);
      break;
    case 0x3C6:
    case 0x3C7:
    case 0x3C8:
    case 0x3C9:
      vga::DacOut(port, value);
      break;
    case 0x3CE:
    case 0x3CF:
      vga::GraphicsOut(port, value);
      break;
    default:
      break;
  }
  NoteActivity();
}

uint8_t In(uint16_t port) {
  switch (port) {
    case 0x3C0:
      // Rebuilds the last index byte from its two stored parts: index 10h with the display on
      // reads as 30h. The flip-flop stays as it is.
      return vga::Adapter().attribute.index | (vga::Adapter().attribute.display_on ? 0x20 : 0x00);
    case 0x3C1:
      return vga::AttributeIn();
    case 0x3C4:
    case 0x3C5:
      return vga::SequencerIn(port);
    case 0x3C6:
    case 0x3C7:
    case 0x3C8:
    case 0x3C9:
      return vga::DacIn(port);
    case 0x3CE:
    case 0x3CF:
      return vga::GraphicsIn(port);
    case 0x3DA: {
      // The poll comes before the clock is read, so the status bits belong to the time after it.
      CurrentBackend().Poll(PollKind::kInputStatus);
      vga::Adapter().attribute.expect_data = false;
      return retrace::StatusBits(CurrentBackend().NowNs());
    }
    default:
      return 0xFF;
  }
}

}  // namespace machine

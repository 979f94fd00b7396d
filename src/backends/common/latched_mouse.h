// The click latch's releases handed to the machine's mouse driver, the same in every window.
#pragma once
#include <cstdint>

#include "backends/common/button_latch.h"
#include "machine/input.h"

namespace backends {

// Delivers what the latch lets through at now_ns; true when buttons changed (input arrived).
inline bool DeliverLatchedMouse(ButtonLatch& latch, uint64_t now_ns, bool mouse_read) {
  bool buttons_changed = false;
  latch.Deliver(
      now_ns, mouse_read, [](DriverPoint point) { machine::MouseMoveTo(point.x, point.y); },
      [&buttons_changed](uint16_t buttons) {
        machine::MouseSetButtons(buttons);
        buttons_changed = true;
      });
  return buttons_changed;
}

}  // namespace backends

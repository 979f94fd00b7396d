/*
 * Turns a wheel notch into the scan code of Up or Down when mode, shown pointer and ranges all
 * match; otherwise the empty result leaves the notch unused.
 */
#include "backends/window/wheel_keys.h"

#include "machine/bios_keys.h"
#include "machine/vga.h"

namespace window {

std::optional<uint8_t> WheelKey(uint8_t video_mode, const machine::mouse::State& driver,
                                int notches) {
  if (notches == 0 || video_mode != machine::kMode12h || driver.show_count != 0) return {};
  if (driver.xmin != 0 || driver.xmax != 640 || driver.ymin != 0 || driver.ymax != 480) return {};
  return notches > 0 ? machine::bios::kScanUp : machine::bios::kScanDown;
}

}  // namespace window

// A position in the mouse driver's coordinates (the pixels of the mode in use; 640x200 in text
// mode, as the driver counts there), as the backends hand it on.
#pragma once
#include <cstdint>

namespace backends {

struct DriverPoint {
  int32_t x = 0, y = 0;
  bool operator==(const DriverPoint&) const = default;
};

}  // namespace backends

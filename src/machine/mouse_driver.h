// The DOS mouse driver, software interrupt 33h (functions 0, 1, 2, 3, 4, 7, 8).
#pragma once
#include <cstdint>

namespace machine {

struct MouseRegisters {
  uint16_t ax, bx, cx, dx, bp, si, di, ds, es, flags;
};

// Runs the driver function in regs.ax with its arguments in cx and dx; the driver writes all
// ten registers back. Function 3 returns buttons in bx (bit 0 left, bit 1 right), x in cx, y in dx.
void MouseInterrupt(MouseRegisters& regs);

}  // namespace machine

/*
 * Passes each mouse operation to the driver through one shared register block, from which the
 * queries also read their answer. Every call overwrites that block, so a result has to be taken
 * before the next one.
 */
#include "screen/mouse.h"

#include "machine/mouse_driver.h"

namespace {

machine::MouseRegisters MouseRegistersBlock;

void CallDriver(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
  MouseRegistersBlock.ax = function;
  MouseRegistersBlock.cx = cx;
  MouseRegistersBlock.dx = dx;
  machine::MouseInterrupt(MouseRegistersBlock);
}

}  // namespace

void MouseReset() {
  CallDriver(0);
}
void MouseShow() {
  CallDriver(1);
}
void MouseHide() {
  CallDriver(2);
}

// Function 3 reports buttons and position together, but each getter calls it afresh, so successive
// getters can describe different moments.
uint16_t MouseButtons() {
  CallDriver(3);
  return MouseRegistersBlock.bx;
}

int16_t MouseX() {
  CallDriver(3);
  return static_cast<int16_t>(MouseRegistersBlock.cx);
}

int16_t MouseY() {
  CallDriver(3);
  return static_cast<int16_t>(MouseRegistersBlock.dx);
}

void MouseSetPosition(int16_t x, int16_t y) {
  CallDriver(4, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

void MouseSetRanges(int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax) {
  // Function 7 limits x and function 8 limits y, each with the minimum in cx and the maximum in
  // dx.
  CallDriver(7, static_cast<uint16_t>(xmin), static_cast<uint16_t>(xmax));
  CallDriver(8, static_cast<uint16_t>(ymin), static_cast<uint16_t>(ymax));
}

// The DOS mouse driver (int 33h) with the functions the magazine calls. Positions are in the
// driver's coordinates, which for the magazine's screens are the screen's pixels.
#include "machine/mouse_driver.h"

#include <algorithm>

#include "machine/activity.h"
#include "machine/backend.h"
#include "machine/input.h"
#include "machine/mouse_state.h"
#include "machine/vga.h"

namespace machine {

namespace {

mouse::State& TheDriver() {
  static mouse::State state;
  return state;
}

void KeepInside(mouse::State& driver) {
  driver.x = std::clamp(driver.x, driver.xmin, driver.xmax);
  driver.y = std::clamp(driver.y, driver.ymin, driver.ymax);
}

// A range given the wrong way round is taken the right way round, as the driver does.
void SetRange(int32_t& low, int32_t& high, uint16_t a, uint16_t b) {
  int32_t first = static_cast<int16_t>(a), second = static_cast<int16_t>(b);
  low = std::min(first, second);
  high = std::max(first, second);
}

// Function 0: the driver starts afresh for the current mode's whole screen.
void ResetDriver(MouseRegisters& regs) {
  mouse::State& driver = TheDriver();
  int32_t width = 640, height = 200;  // text mode: 80x25 cells of 8x8 driver units
  if (VideoMode() == kMode13h) width = 320, height = 200;
  if (VideoMode() == kMode12h) width = 640, height = 480;
  driver.xmin = 0, driver.xmax = width - 1;
  driver.ymin = 0, driver.ymax = height - 1;
  driver.x = width / 2, driver.y = height / 2;
  driver.show_count = -1;
  regs.ax = 0xFFFF;  // a driver is installed
  regs.bx = 2;       // with two buttons
}

}  // namespace

namespace mouse {
const State& Driver() {
  return TheDriver();
}
void Reset() {
  TheDriver() = State{};
}
}  // namespace mouse

void MouseMoveTo(int32_t x, int32_t y) {
  if (InputObserver* observer = CurrentInputObserver()) observer->MouseMove(x, y);
  mouse::State& driver = TheDriver();
  driver.x = x, driver.y = y;
  KeepInside(driver);
}

void MouseSetButtons(uint16_t buttons) {
  if (InputObserver* observer = CurrentInputObserver()) observer->MouseButtons(buttons);
  TheDriver().buttons = buttons & 3;
}

void MouseInterrupt(MouseRegisters& regs) {
  mouse::State& driver = TheDriver();
  switch (regs.ax) {
    case 0:
      ResetDriver(regs);
      break;
    case 1:
      if (driver.show_count < 0) ++driver.show_count;
      break;
    case 2:
      --driver.show_count;
      break;
    case 3:
      CurrentBackend().Poll(PollKind::kMouseState);
      regs.bx = driver.buttons;
      regs.cx = static_cast<uint16_t>(driver.x);
      regs.dx = static_cast<uint16_t>(driver.y);
      return;
    case 4:
      driver.x = static_cast<int16_t>(regs.cx), driver.y = static_cast<int16_t>(regs.dx);
      KeepInside(driver);
      ++driver.positions_set;
      break;
    case 7:
      SetRange(driver.xmin, driver.xmax, regs.cx, regs.dx);
      KeepInside(driver);
      break;
    case 8:
      SetRange(driver.ymin, driver.ymax, regs.cx, regs.dx);
      KeepInside(driver);
      break;
    default:
      break;
  }
  NoteActivity();
}

}  // namespace machine

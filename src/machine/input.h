// How a backend hands the user's input to the machine. Only backends call these.
#pragma once
#include <cstdint>

namespace machine {

// A key into the BIOS keyboard buffer; false when the buffer was full and the key was dropped.
bool KeyboardPush(uint8_t character, uint8_t scan_code);
// Ctrl-Break into the keyboard buffer; the program ends when ReadKey returns it.
bool KeyboardPushCtrlBreak();

// The mouse moved to (x, y) in the driver's coordinates; the driver keeps it inside its ranges.
void MouseMoveTo(int32_t x, int32_t y);
// The buttons now down: bit 0 left, bit 1 right.
void MouseSetButtons(uint16_t buttons);

// Sees every input a backend hands the machine through the functions above, as it is handed
// over (a recording of a run). Not owned; nullptr removes it. Power-on keeps it.
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void Key(uint8_t character, uint8_t scan_code) = 0;
  virtual void CtrlBreak() = 0;
  virtual void MouseMove(int32_t x, int32_t y) = 0;
  virtual void MouseButtons(uint16_t buttons) = 0;
};
void SetInputObserver(InputObserver* observer);
InputObserver* CurrentInputObserver();

}  // namespace machine

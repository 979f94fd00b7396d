// The BIOS keyboard buffer: 15 keys of character and scan code. A key without a character code
// reads as 0 and then its scan code.
#include "machine/keyboard.h"

#include <deque>
#include <optional>

#include "machine/activity.h"
#include "machine/backend.h"
#include "machine/halt.h"
#include "machine/input.h"
#include "machine/keyboard_state.h"

namespace machine {

namespace {

struct Key {
  uint8_t character;
  uint8_t scan_code;
  bool ctrl_break;
};

struct Keyboard {
  std::deque<Key> buffer;
  // Held outside the buffer, so it takes none of the 15 places; being optional, it can also hold a
  // scan code of 0.
  std::optional<uint8_t> pending_scan_code;  // the second code of an extended key
};

Keyboard& TheKeyboard() {
  static Keyboard keyboard;
  return keyboard;
}

bool Push(Key key) {
  Keyboard& keyboard = TheKeyboard();
  // A full buffer refuses the new key and keeps the older ones.
  if (static_cast<int>(keyboard.buffer.size()) >= keyboard::kBufferKeys) return false;
  keyboard.buffer.push_back(key);
  return true;
}

}  // namespace

namespace keyboard {
void Reset() {
  TheKeyboard() = Keyboard{};
}
}  // namespace keyboard

bool KeyboardPush(uint8_t character, uint8_t scan_code) {
  // The observer is told before the push, so it also sees a key that a full buffer then drops.
  if (InputObserver* observer = CurrentInputObserver()) observer->Key(character, scan_code);
  return Push({character, scan_code, false});
}

bool KeyboardPushCtrlBreak() {
  if (InputObserver* observer = CurrentInputObserver()) observer->CtrlBreak();
  return Push({0, 0, true});
}

bool KeyPressed() {
  // Polling comes before the test, so a key the backend pushes during the poll already counts.
  CurrentBackend().Poll(PollKind::kKeyPressed);
  const Keyboard& keyboard = TheKeyboard();
  return keyboard.pending_scan_code.has_value() || !keyboard.buffer.empty();
}

uint8_t ReadKey() {
  Keyboard& keyboard = TheKeyboard();
  NoteActivity();
  // The pending code goes ahead of the buffer: a key pushed as (0, 72) reads as 0, then 72, even
  // if other keys arrived in between.
  if (keyboard.pending_scan_code) {
    uint8_t scan_code = *keyboard.pending_scan_code;
    keyboard.pending_scan_code.reset();
    return scan_code;
  }
  while (keyboard.buffer.empty()) CurrentBackend().Poll(PollKind::kKeyWait);
  Key key = keyboard.buffer.front();
  keyboard.buffer.pop_front();
  // The key is already off the buffer when Halt throws.
  if (key.ctrl_break) Halt(255);
  if (key.character == 0) keyboard.pending_scan_code = key.scan_code;
  return key.character;
}

}  // namespace machine

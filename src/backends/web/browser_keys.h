// A browser's key presses as the BIOS keyboard delivered them: KeyboardEvent.key decides the
// character (so the reader's own layout types ä as 132), KeyboardEvent.code the scan code.
#pragma once
#include <cstdint>
#include <string_view>

namespace web {

struct BrowserKey {
  std::string_view key;   // KeyboardEvent.key: "a", "ä", "ArrowUp", "F1", "Escape", ...
  std::string_view code;  // KeyboardEvent.code: "KeyA", "ArrowUp", "Numpad8", ...
  bool ctrl = false, alt = false, shift = false, meta = false;
  bool repeat = false;  // KeyboardEvent.repeat: the browser's own repeat of a held key
};

struct KeyAction {
  enum class Kind : uint8_t {
    kNone,              // not the program's: the browser keeps it (shortcuts, F11, modifiers)
    kKey,               // character and scan code into the keyboard buffer
    kCtrlBreak,         // Ctrl+Pause
    kToggleFullscreen,  // Alt+Enter
  };
  Kind kind = Kind::kNone;
  uint8_t character = 0;  // 0 for an extended key, which reads as 0 and then its scan code
  uint8_t scan_code = 0;
};

KeyAction TranslateKey(const BrowserKey& key);

}  // namespace web

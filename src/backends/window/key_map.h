// The host's keys as the BIOS keyboard delivered them: a character code and a scan code.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace window {

struct BiosKey {
  uint8_t character = 0;
  uint8_t scan_code = 0;
  bool operator==(const BiosKey&) const = default;
};

// Keys that type no text: Enter, Esc, Backspace, Tab, the cursor block and F1 to F10. Printable
// keys come as text input instead (so the host's layout decides the character).
std::optional<BiosKey> KeyWithoutText(SDL_Scancode scancode);

// The keypad's cursor keys while Num Lock is off (they type no text then): as the cursor block.
std::optional<BiosKey> KeypadCursorKey(SDL_Scancode scancode);

// The PC's scan code of the key at this position (US layout positions; 0 when it has none).
uint8_t PcScanCode(SDL_Scancode scancode);

// Typed text (UTF-8) as code page 437 characters; characters the code page lacks are left out.
std::vector<uint8_t> TextToCodePage437(std::string_view utf8);

}  // namespace window

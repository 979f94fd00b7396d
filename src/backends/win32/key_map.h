// Windows' keys as the BIOS keyboard delivered them: a character code and a scan code. Windows
// hands over the keyboard's own scan codes (set 1, as the PC's BIOS read them) with every key
// message, so only the keys that type no text need a table.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace win32 {

struct BiosKey {
  uint8_t character = 0;
  uint8_t scan_code = 0;
  bool operator==(const BiosKey&) const = default;
};

// Keys that type no text, by virtual-key code: Enter, Esc, Backspace, Tab, the cursor block
// (and the keypad's cursor keys while Num Lock is off, which Windows reports as the same virtual
// keys) and F1 to F10. Printable keys come as WM_CHAR instead, so the user's layout decides.
std::optional<BiosKey> KeyWithoutText(unsigned virtual_key);

// The scan code in a key message's lParam (bits 16 to 23).
uint8_t ScanCodeOf(intptr_t lparam);

// Typed characters (UTF-16 from WM_CHAR) as code page 437; control codes (they come from their
// keys) and characters the code page lacks are left out.
std::vector<uint8_t> TextToCodePage437(std::u16string_view text);

}  // namespace win32

#include "kit/cp437.h"

#include "formats/cp437.h"

namespace kit {

// The table is the program's own; the toolkit differs only in keeping byte 0 as U+0000, where
// the screen shows a blank.

char32_t Cp437ToUnicode(uint8_t byte) {
  return byte == 0 ? U'\0' : formats::cp437::ToUnicode(byte);
}

bool UnicodeToCp437(char32_t character, uint8_t& byte) {
  if (character == U'\0') {
    byte = 0;
    return true;
  }
  const int code = formats::cp437::FromUnicode(character);
  if (code < 0) return false;
  byte = static_cast<uint8_t>(code);
  return true;
}

}  // namespace kit

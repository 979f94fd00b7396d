// Code page 437, the character set of the magazine's texts, mapped to and from Unicode.
#pragma once
#include <cstdint>

namespace kit {

// The character that code page 437 shows for a byte (0 maps to U+0000).
char32_t Cp437ToUnicode(uint8_t byte);
// The byte for a character; false when code page 437 has no such character.
bool UnicodeToCp437(char32_t character, uint8_t& byte);

}  // namespace kit

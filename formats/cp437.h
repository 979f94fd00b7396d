// Code page 437, the character set of the PC's screen, to Unicode.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace formats::cp437 {

char32_t ToUnicode(uint8_t code);
// The code page 437 code of a character, or -1 when the code page has none.
int FromUnicode(char32_t character);
// Text for a UTF-8 terminal: line breaks, carriage returns and tabs pass as they are.
std::string ToUtf8(std::string_view cp437_text);
void AppendUtf8(std::string& out, char32_t character);

}  // namespace formats::cp437

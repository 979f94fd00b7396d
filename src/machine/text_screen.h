// The 80x25 text screen that console output lands on, in code page 437.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace machine::text_screen {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// Blank cells, cursor at the top left.
void Clear();
// Writes one character at the cursor: CR and LF move the cursor, other codes are shown; the
// screen scrolls up when the cursor runs off the last row.
void Put(uint8_t character);
// The characters of each row (blanks as spaces).
std::vector<std::string> Rows();
uint8_t CharacterAt(int column, int row);

}  // namespace machine::text_screen

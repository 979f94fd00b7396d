// A word rolled into its band on the screen, one glyph row at a time.
#pragma once
#include <cstdint>
#include <string_view>

// The band is 7 rows high from the frame-buffer offset position, 5 pixels a character wide. Six
// steps, 30 ms apart, each move the band up a row and write the next glyph row of every
// character into its bottom row, so the word before rolls up and out as this one rolls in.
void RollInWord(std::string_view text, uint32_t position, const uint8_t* glyphs);

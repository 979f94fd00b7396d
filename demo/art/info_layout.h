// The info screen's rolling words and where they stand (band top-left), and the order of the
// 5x6 glyphs on the glyph sheet layout5.s13.
#pragma once
#include <cstdint>
#include <string_view>

namespace art {

struct InfoWord {
  std::string_view text;
  int x, y;
};

inline constexpr InfoWord kInfoWords[7] = {{"SCHEISSDING", 103, 36},
                                           {"SCHWACHSINN", 193, 49},
                                           {"NURMUELL", 123, 62},
                                           {"SCHEISSMOD", 110, 78},
                                           {"170", 208, 36},
                                           {"6", 256, 36},
                                           {"9", 300, 36}};

// Code page 437 codes in sheet order: glyph k (from 0) stands at x 5k, y 0.
inline constexpr uint8_t kInfoGlyphOrder[54] = {
    'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P',  'Q',  'R',
    'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '0', '1', '2', '3', '4', '5', '6', '7',  '8',  '9',
    '.', ',', ';', '"', '!', '?', '-', '+', '/', '*', '(', ')', '[', ']', '=', 0x9A, 0x8E, 0x99};

// The entry of layout4's colours that the glyph sheet inks with (the sheet's own colours are
// never loaded), and the entry the program fills the words' bands with.
inline constexpr uint8_t kInfoInk = 250;
inline constexpr uint8_t kInfoField = 0;

}  // namespace art

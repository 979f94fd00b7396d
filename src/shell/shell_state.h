// The shell's state for the whole run: the page shown, the keyboard selection, the quit flag and
// where the software pointer was last drawn.
#pragma once
#include <cstdint>

extern uint8_t CurrentPage;  // 1..6
// Main-menu selection: the low four bits are the row 1..7, bit 4 (16) means the right column.
extern uint8_t MenuSelection;
extern uint8_t QuitRequested;
extern int16_t PointerX;
extern int16_t PointerY;

constexpr uint8_t kRightColumn = 16;
constexpr uint8_t kRowBits = 15;

// The main menu: the loop that runs the program between start-up and exit.
#pragma once
#include <cstdint>

// The last byte read from the keyboard by the main menu.
extern uint8_t LastKey;

// One pass per displayed frame until QuitRequested is set (Esc or the quit area of the bar).
void RunMainMenu();
// Opens entry 0..13 of CurrentPage: its sub-menu, or its article and then the menu again.
void OpenEntry(uint8_t entry);

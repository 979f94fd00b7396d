// The info screen's entry, called by the main menu.
#pragma once
#include <cstdint>

// Shows the info picture with its rolling words until a click or a key; back_buffer is used as
// the work area and holds the glyph sheet afterwards.
void ShowInfoScreen(uint8_t* back_buffer);

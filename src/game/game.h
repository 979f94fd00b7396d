// The mini-game's entry, called by the sub-menu of page 3, entry 0.
#pragma once
#include <cstdint>

// Plays one game in the thumbnail window; back_buffer receives the game picture.
void PlayGame(uint8_t* back_buffer);

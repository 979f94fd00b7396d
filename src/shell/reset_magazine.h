// The magazine's global state back to its start: zero, as when the program is loaded. One reset
// a subsystem; ResetMagazine calls them all. RunMagazine starts with it, and so may a test.
#pragma once
#include "game/game_state.h"
#include "info/info_font.h"
#include "reader/reader_state.h"
#include "screen/reset_screen_state.h"

void ResetShellState();

void ResetMagazine();

// The menu screen of a page, shown with the two-phase diagonal wipe.
#pragma once
#include <cstdint>
#include <string_view>

#include "shell/draw_target.h"

// Draws header, footer and markers, wipes the page area black, uploads the page's colours,
// composes the new page area in the BackBuffer and wipes it in. Expects the pointer drawn at
// (PointerX, PointerY) with its background saved, and leaves it so.
void TurnToPage(uint8_t page);

// Rebuilds the menu screen of CurrentPage after a screen that used the display its own way.
void ReturnToMenu();

enum class TitleColumn { kLeft, kRight };
// Draws a title in its band: row 1..7 of the column, in a 320-pixel-wide image of the page area.
void DrawTitleInBand(std::string_view title, TitleColumn column, int row, DrawTarget target);

// The time of day in the menus' footer, with its label.
#pragma once

// Draws "H:M:S " (no leading zeros) boxed from (279, 157) and the label from (19, 157).
void DrawClock();

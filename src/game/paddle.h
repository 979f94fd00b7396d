// The paddle, which follows the mouse's x between x 108 and 191.
#pragma once

// Once per serve and flight frame: counts the pushes down, follows the mouse, holds the pointer
// at (PaddleX, PaddleMouseY) and redraws the paddle row.
void MovePaddle();

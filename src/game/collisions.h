// The ball's bounces, decided by the screen colours it covers.
#pragma once
#include <cstdint>

// Colours 136 to 138 are the playfield's free space; everything else stops the ball.
constexpr bool ProbeIsSolid(uint8_t colour) {
  return colour < 136 || colour > 138;
}

// Once per flight frame, before the ball moves: the paddle, the loss below it, then the top,
// right, left and bottom probes, each bounce booked as a hit on the cell the ball's position
// gives.
void CheckCollisions();

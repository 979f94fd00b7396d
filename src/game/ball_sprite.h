// The ball: its position, the screen pixels it covers, and its drawing over them.
#pragma once
#include <cstdint>

// Flat game-picture offset of (117, 43), one pixel up and left of the 3x3 ball image.
constexpr uint16_t BallImageOffset = 13877;

// The ball's image covers x BallX+1 .. BallX+3 and y BallY+1 .. BallY+3.
extern int16_t BallX;
extern int16_t BallY;
// [i][j], both 1..3: the screen pixel (BallX+i, BallY+j) from before the ball was drawn on it.
extern uint8_t BallUnder[4][4];

// Saves the nine screen pixels at (x+i, y+j) into BallUnder and draws the ball image over them.
void ShowBall(int16_t x, int16_t y);
// Puts the nine saved pixels back.
void HideBall(int16_t x, int16_t y);

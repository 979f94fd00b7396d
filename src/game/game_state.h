// The game's state between frames, balls and games. Speeds are in sixteenths of a pixel per
// frame; a positive SpeedX moves the ball right, a positive SpeedY down.
#pragma once
#include <cstdint>

// Balls left in the game, the one in play included.
extern uint16_t Lives;
// Levels cleared in this game, which is also the number of the level in play.
extern uint16_t LevelsCleared;
extern bool BallLost;
extern int16_t SpeedX;  // -15..15
extern int16_t SpeedY;  // -15 or 15
// Sixteenths gathered towards the next whole pixel.
extern uint16_t FracX;
extern uint16_t FracY;
// The paddle covers x PaddleX+1 .. PaddleX+PaddleWidth, y 130..133.
extern uint16_t PaddleX;
extern uint16_t PaddleWidth;
// Flat game-picture offset of the paddle's image.
extern uint16_t PaddleImage;
// Where the mouse pointer is held vertically while the paddle follows its x.
extern uint16_t PaddleMouseY;
// 7 after the paddle moved left (right), one less for every frame since, down to 0.
extern uint8_t LeftPush;
extern uint8_t RightPush;
// The brick cell that a bounce is booked on.
extern int16_t HitColumn;
extern int16_t HitRow;

constexpr int16_t kMaxSpeed = 15;
constexpr uint16_t kPaddleTop = 130;
constexpr uint16_t kPaddleMinX = 108;
constexpr uint16_t kPaddleRightEdge = 210;  // PaddleX stops at kPaddleRightEdge - PaddleWidth

// Back to the start (see shell/reset_magazine.h).
void ResetGameState();

/*
 * Holds the state that the game's functions share, all zero or false when the program starts.
 */
#include "game/game_state.h"

uint16_t Lives = 0;
uint16_t LevelsCleared = 0;
bool BallLost = false;
int16_t SpeedX = 0;
int16_t SpeedY = 0;
uint16_t FracX = 0;
uint16_t FracY = 0;
uint16_t PaddleX = 0;
uint16_t PaddleWidth = 0;
uint16_t PaddleImage = 0;
uint16_t PaddleMouseY = 0;
uint8_t LeftPush = 0;
uint8_t RightPush = 0;
int16_t HitColumn = 0;
int16_t HitRow = 0;

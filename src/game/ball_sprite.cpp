/*
 * Draws the ball by saving the nine pixels beneath it, which HideBall later restores.
 */
#include "game/ball_sprite.h"

#include "game/game_picture.h"

int16_t BallX = 0;
int16_t BallY = 0;
uint8_t BallUnder[4][4] = {};

namespace {

int32_t ScreenOffset(int16_t x, int16_t y, int i, int j) {
  return (int32_t{y} + j) * kGameRow + (int32_t{x} + i);
}

}  // namespace

void ShowBall(int16_t x, int16_t y) {
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      const int32_t offset = ScreenOffset(x, y, i, j);
      BallUnder[i][j] = ReadScreenPixel(offset);
      WriteScreenPixel(offset, ReadPicturePixel(BallImageOffset + i + kGameRow * j));
    }
  }
}

// Needs the position of the last ShowBall: BallUnder keeps pixels but not where they came from.
void HideBall(int16_t x, int16_t y) {
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) WriteScreenPixel(ScreenOffset(x, y, i, j), BallUnder[i][j]);
  }
}

// The game's state back to the start: no game played, an empty field.
#include <cstring>

#include "game/ball_sprite.h"
#include "game/brick_field.h"
#include "game/game_picture.h"
#include "game/game_state.h"

void ResetGameState() {
  Lives = LevelsCleared = 0;
  BallLost = false;
  SpeedX = SpeedY = 0;
  FracX = FracY = 0;
  PaddleX = PaddleWidth = PaddleImage = PaddleMouseY = 0;
  LeftPush = RightPush = 0;
  HitColumn = HitRow = 0;
  BallX = BallY = 0;
  std::memset(BallUnder, 0, sizeof BallUnder);
  std::memset(TileGrid, 0, sizeof TileGrid);
  std::memset(HitGrid, 0, sizeof HitGrid);
  FieldCleared = false;
  GamePicture = nullptr;
}

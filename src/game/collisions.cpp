#include "game/collisions.h"

#include <algorithm>

#include "game/ball_sprite.h"
#include "game/brick_field.h"
#include "game/game_state.h"

namespace {

constexpr int16_t kPaddleBounceY = 125;
constexpr int16_t kLostBelowY = 130;

// The cell of a position on one axis, by a signed 16-bit division truncated toward zero: every
// numerator from -(size - 1) to size - 1 lands in cell 1.
int16_t CellOf(int16_t position, int16_t origin, int16_t size) {
  const auto numerator = static_cast<int16_t>(position - origin);
  return static_cast<int16_t>(numerator / size + 1);
}

int16_t Magnitude(int16_t speed) {
  return static_cast<int16_t>(speed < 0 ? -speed : speed);
}

void BookHit(int16_t column_origin, int16_t row_origin) {
  HitColumn = CellOf(BallX, column_origin, 9);
  HitRow = CellOf(BallY, row_origin, 5);
  HitCell(HitColumn, HitRow);
}

}  // namespace

void CheckCollisions() {
  if (BallY > kPaddleBounceY && ProbeIsSolid(BallUnder[2][3])) {
    SpeedY = static_cast<int16_t>(-Magnitude(SpeedY));
    const int pushed = SpeedX + LeftPush - RightPush;
    SpeedX = static_cast<int16_t>(std::clamp(pushed, -int{kMaxSpeed}, int{kMaxSpeed}));
  }
  if (BallY > kLostBelowY) BallLost = true;

  if (ProbeIsSolid(BallUnder[2][1])) {  // top
    SpeedY = Magnitude(SpeedY);
    BookHit(106, 47);
  }
  if (ProbeIsSolid(BallUnder[3][2])) {  // right
    SpeedX = static_cast<int16_t>(-Magnitude(SpeedX));
    BookHit(103, 45);
  }
  if (ProbeIsSolid(BallUnder[1][2])) {  // left
    SpeedX = Magnitude(SpeedX);
    BookHit(110, 45);
  }
  if (ProbeIsSolid(BallUnder[2][3])) {  // bottom
    SpeedY = static_cast<int16_t>(-Magnitude(SpeedY));
    BookHit(106, 41);
  }
}

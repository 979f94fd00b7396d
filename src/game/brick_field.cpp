#include "game/brick_field.h"

#include "game/ball_sprite.h"
#include "game/game_picture.h"

uint8_t TileGrid[kFieldCells + 1][kFieldCells + 1] = {};
uint8_t HitGrid[kFieldCells + 1][kFieldCells + 1] = {};
bool FieldCleared = false;

namespace {

bool InField(int16_t n) {
  return n >= 1 && n <= kFieldCells;
}

}  // namespace

bool FieldIsClear() {
  for (int r = 1; r <= kFieldCells; ++r) {
    for (int c = 1; c <= kFieldCells; ++c) {
      if (HitGrid[r][c] != 0) return false;
    }
  }
  return true;
}

void HitCell(int16_t column, int16_t row) {
  if (!InField(column) || !InField(row)) return;
  uint8_t& hits = HitGrid[row][column];
  if (hits == 0) return;
  --hits;
  if (hits > 0) return;
  if (FieldIsClear()) FieldCleared = true;
  // The ball comes off and goes back on around the wipe, so that the probes it covers see the
  // emptied cell in this same frame.
  HideBall(BallX, BallY);
  CopyBlock(GameOffset(CellScreenX(column), CellScreenY(row)),
            GameOffset(static_cast<uint16_t>(9 * column - 3), static_cast<uint16_t>(5 * row)), 9,
            5);
  ShowBall(BallX, BallY);
}

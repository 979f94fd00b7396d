#include "game/paddle.h"

#include <cstdint>

#include "game/game_picture.h"
#include "game/game_state.h"
#include "screen/mouse.h"

namespace {

constexpr uint8_t kPush = 7;
constexpr uint16_t kPaddleRowX = 105, kPaddleRowWidth = 110, kPaddleRows = 4;
// The empty playfield's own rows behind the paddle.
constexpr uint16_t kPaddleRowImage = GameOffset(0, kPaddleTop - 40);

}  // namespace

void MovePaddle() {
  if (LeftPush > 0) --LeftPush;
  if (RightPush > 0) --RightPush;
  // Two separate reads of the mouse, as the driver is asked twice: it may move in between.
  int16_t x = MouseX();
  if (x > int{PaddleX}) {
    PaddleX = static_cast<uint16_t>(x);
    RightPush = kPush;
    LeftPush = 0;
  }
  x = MouseX();
  if (x < int{PaddleX}) {
    PaddleX = static_cast<uint16_t>(x);
    RightPush = 0;
    LeftPush = kPush;
  }
  if (PaddleX < kPaddleMinX) PaddleX = kPaddleMinX;
  if (PaddleX > kPaddleRightEdge - PaddleWidth) PaddleX = kPaddleRightEdge - PaddleWidth;
  MouseSetPosition(static_cast<int16_t>(PaddleX), static_cast<int16_t>(PaddleMouseY));
  CopyBlock(GameOffset(kPaddleRowX, kPaddleTop), kPaddleRowImage, kPaddleRowWidth, kPaddleRows);
  CopyBlock(GameOffset(PaddleX + 1, kPaddleTop), PaddleImage, PaddleWidth, kPaddleRows);
}

/*
 * Reveals the playfield by copying strips of the game picture to the screen from the middle
 * outwards, first along one row, then row by row both ways. The caller is held for about half a
 * second of delays.
 */
#include "game/open_field.h"

#include "game/game_picture.h"
#include "machine/clock.h"

namespace {

constexpr uint16_t kPlayfieldX = 105, kPlayfieldY = 40, kPlayfieldWidth = 110;
constexpr uint16_t kMiddleRow = 48;  // in the picture; row 88 on the screen
constexpr uint16_t kMiddleX = 55;    // in the picture; x 160 on the screen

}  // namespace

void OpenField() {
  for (uint16_t s = 0; s <= 54; ++s) {
    CopyBlock(GameOffset(kPlayfieldX + kMiddleX - s, kPlayfieldY + kMiddleRow),
              GameOffset(kMiddleX - s, kMiddleRow), 1, 1);
    CopyBlock(GameOffset(kPlayfieldX + kMiddleX + s, kPlayfieldY + kMiddleRow),
              GameOffset(kMiddleX + s, kMiddleRow), 1, 1);
    machine::Delay(5);
  }
  // At s = 48 the upper source row is exactly 0, so the unsigned subtraction never wraps.
  for (uint16_t s = 1; s <= 48; ++s) {
    CopyBlock(GameOffset(kPlayfieldX, kPlayfieldY + kMiddleRow + s), GameOffset(0, kMiddleRow + s),
              kPlayfieldWidth, 1);
    CopyBlock(GameOffset(kPlayfieldX, kPlayfieldY + kMiddleRow - s), GameOffset(0, kMiddleRow - s),
              kPlayfieldWidth, 1);
    machine::Delay(5);
  }
}

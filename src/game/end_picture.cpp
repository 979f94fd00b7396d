/*
 * Covers the playfield with a 110 x 97 block, then waits.
 */
#include "game/game_loop.h"
#include "game/game_picture.h"
#include "machine/keyboard.h"

void ShowEndPicture() {
  CopyBlock(GameOffset(105, 40), GameOffset(0, 97), 110, 97);
  machine::ReadKey();
}

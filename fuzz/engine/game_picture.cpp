// The game picture (pics/spiel.s13): colours, walls, bricks, ball and paddle, all drawn from it
// and the ball's collisions read from it.
#include "fuzz/engine/engine_run.h"
#include "fuzz/engine/game_script.h"
#include "game/game.h"
#include "machine/vga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteIssueFile("pics/spiel.s13", data, size);
  fuzz::RunChecked(fuzz::GameScript(), [] {
    machine::SetVideoMode(machine::kMode13h);
    fuzz::WithBackBuffer(PlayGame);
  });
  return 0;
}

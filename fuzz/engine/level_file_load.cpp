// The level file (data/levels.dat): a game is played on its first level, then every one of the
// 41 levels the game can reach is loaded and drawn.
#include "fuzz/engine/engine_run.h"
#include "fuzz/engine/game_script.h"
#include "game/game.h"
#include "game/level_file.h"
#include "machine/vga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteIssueFile("data/levels.dat", data, size);
  fuzz::RunChecked(fuzz::GameScript(), [] {
    machine::SetVideoMode(machine::kMode13h);
    fuzz::WithBackBuffer([](uint8_t* back_buffer) {
      PlayGame(back_buffer);
      for (int level = 0; level <= 40; ++level) LoadLevel(static_cast<uint8_t>(level));
    });
  });
  return 0;
}

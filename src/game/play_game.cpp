#include "game/ball_sprite.h"
#include "game/brick_field.h"
#include "game/game.h"
#include "game/game_loop.h"
#include "game/game_picture.h"
#include "game/game_state.h"
#include "game/level_file.h"
#include "machine/files.h"
#include "machine/vga.h"
#include "machine/vga_ports.h"
#include "screen/screen_name.h"
#include "screen/screen_services.h"

namespace {

constexpr uint16_t kLastLevel = 40;
constexpr int kFirstGameColour = 32, kLastGameColour = 200;

// Starts from the colours the adapter holds, so that a game picture that cannot be read leaves
// the caller's colours as they are.
void ReadAdapterColours(Palette& palette) {
  machine::ReadDacEntries(0, 256, palette);
}

void LoadGamePicture(uint8_t* back_buffer, Palette& palette) {
  machine::DosFile file;
  machine::FileOpen(file, ".\\pics\\spiel.s13");
  machine::FileRead(file, palette, kPaletteBytes);
  machine::FileSeek(file, kS13PixelOffset);
  machine::FileRead(file, back_buffer, kScreenPixels);
  machine::FileClose(file);
  GamePicture = back_buffer;
}

// Only the game's own colours; the caller's picture around the window keeps the others.
void SetGameColours(const Palette& palette) {
  machine::SetDacEntries(kFirstGameColour, kLastGameColour - kFirstGameColour + 1,
                         &palette[3 * kFirstGameColour]);
}

}  // namespace

void PlayGame(uint8_t* back_buffer) {
  ScreenScope scope("game");
  Palette palette;
  ReadAdapterColours(palette);
  LoadGamePicture(back_buffer, palette);
  SetGameColours(palette);
  Lives = 3;
  LevelsCleared = 0;
  LoadLevel(0);
  do {
    PlayBall();
    if (BallLost) --Lives;
    if (FieldCleared) ++LevelsCleared;
    if (LevelsCleared > kLastLevel) ShowEndPicture();
    if (FieldCleared && Lives > 0 && LevelsCleared <= kLastLevel) {
      LoadLevel(static_cast<uint8_t>(LevelsCleared));
    }
  } while (Lives != 0 && LevelsCleared <= kLastLevel);
}

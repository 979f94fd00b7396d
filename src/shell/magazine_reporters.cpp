/*
 * Calls the registration functions of the screen, shell, reader and game in turn, before
 * RunMagazine loads anything.
 */
#include "shell/magazine_reporters.h"

#include "game/game_state_report.h"
#include "reader/reader_state_report.h"
#include "screen/screen_name.h"
#include "shell/shell_state_report.h"

void RegisterMagazineReporters() {
  RegisterScreenNameReporter();
  RegisterShellStateReporter();
  RegisterReaderStateReporter();
  RegisterGameStateReporter();
}

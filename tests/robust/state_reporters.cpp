/*
 * Registers the shell, reader and game reporters inside a function-local static's initialiser, so
 * repeated calls add nothing.
 */
#include "state_reporters.h"

#include "game/game_state_report.h"
#include "reader/reader_state_report.h"
#include "shell/shell_state_report.h"

void RegisterStateReportersOnce() {
  static const bool registered = [] {
    RegisterShellStateReporter();
    RegisterReaderStateReporter();
    RegisterGameStateReporter();
    return true;
  }();
  (void)registered;
}

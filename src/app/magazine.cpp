#include "app/magazine.h"

#include "game/game_state_report.h"
#include "reader/reader_state_report.h"
#include "shell/program.h"
#include "shell/shell_state_report.h"

namespace app {

void RegisterStateReporters() {
  RegisterShellStateReporter();
  RegisterReaderStateReporter();
  RegisterGameStateReporter();
}

void RunTheMagazine() {
  RunMagazine();
}

}  // namespace app

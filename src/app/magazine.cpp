#include "app/magazine.h"

#ifdef ZORBANT_HAVE_SHELL
#include "shell/program.h"
#include "shell/shell_state_report.h"
#endif
#ifdef ZORBANT_HAVE_READER
#include "reader/reader_state_report.h"
#endif
#ifdef ZORBANT_HAVE_GAME
#include "game/game_state_report.h"
#endif

namespace app {

bool MagazineBuilt() {
#ifdef ZORBANT_HAVE_SHELL
  return true;
#else
  return false;
#endif
}

void RegisterStateReporters() {
#ifdef ZORBANT_HAVE_SHELL
  RegisterShellStateReporter();
#endif
#ifdef ZORBANT_HAVE_READER
  RegisterReaderStateReporter();
#endif
#ifdef ZORBANT_HAVE_GAME
  RegisterGameStateReporter();
#endif
}

void RunTheMagazine() {
#ifdef ZORBANT_HAVE_SHELL
  RunMagazine();
#endif
}

}  // namespace app

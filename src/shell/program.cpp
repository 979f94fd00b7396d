#include "shell/program.h"

#include "shell/catalogue.h"
#include "shell/magazine_reporters.h"
#include "shell/main_menu.h"
#include "shell/reset_magazine.h"
#include "shell/shut_down.h"
#include "shell/start_up.h"

void RunMagazine() {
  // The machine powers on without reporters; the magazine brings its own as it starts.
  ResetMagazine();
  RegisterMagazineReporters();
  // The table of contents, read with the other files before anything is shown.
  LoadCatalogue();
  StartUp();
  RunMainMenu();
  ShutDown();
}

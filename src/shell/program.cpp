#include "shell/program.h"

#include "shell/main_menu.h"
#include "shell/shut_down.h"
#include "shell/start_up.h"

void RunMagazine() {
  StartUp();
  RunMainMenu();
  ShutDown();
}

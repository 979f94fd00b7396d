/*
 * Passes the run straight on to RunMagazine, adding nothing.
 */
#include "app/magazine.h"

#include "shell/program.h"

namespace app {

void RunTheMagazine() {
  RunMagazine();
}

}  // namespace app

// Ending the program in the web build. The build has no C++ exceptions (their landing pads would
// make the code that must be able to pause for the browser twice as large), so a halt jumps
// straight back to the start of the run.
#include <cstdio>

#include "backends/web/run_in_browser.h"
#include "machine/halt.h"

namespace machine {

void Halt(int exit_code) {
  std::fflush(stdout);
  web::EndRun(exit_code);
}

}  // namespace machine

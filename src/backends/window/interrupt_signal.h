// Ctrl+C in the terminal (SIGINT) ends the program as Ctrl-Break does; the backend looks at the
// flag whenever the program polls or waits.
#pragma once

namespace window {

// Catches SIGINT while it lives and gives the previous handling back afterwards.
class InterruptCatcher {
 public:
  InterruptCatcher();
  ~InterruptCatcher();
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;
};

bool InterruptRequested();

}  // namespace window

/*
 * Records SIGINT in a flag for polling; the catcher installs the handler when built and restores
 * the earlier action when destroyed.
 */
#include "backends/window/interrupt_signal.h"

#include <csignal>

namespace window {

namespace {

volatile std::sig_atomic_t interrupted = 0;
struct sigaction previous;

void OnInterrupt(int) {
  interrupted = 1;
}

}  // namespace

InterruptCatcher::InterruptCatcher() {
  // An interrupt seen before this catcher is forgotten.
  interrupted = 0;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previous);
}

InterruptCatcher::~InterruptCatcher() {
  sigaction(SIGINT, &previous, nullptr);
}

bool InterruptRequested() {
  return interrupted != 0;
}

}  // namespace window

/*
 * Flushes stdout, then unwinds to whoever catches ProgramHalt, carrying the exit code.
 */
#include "platform/halt.h"

#include <cstdio>

namespace platform {

void Halt(int exit_code) {
  std::fflush(stdout);
  throw ProgramHalt{exit_code};
}

}  // namespace platform

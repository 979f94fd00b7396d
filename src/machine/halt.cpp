/*
 * Flushes standard output, then unwinds the stack with an exception.
 */
#include "machine/halt.h"

#include <cstdio>

namespace machine {

void Halt(int exit_code) {
  std::fflush(stdout);
  throw ProgramHalt{exit_code};
}

}  // namespace machine

// Ending the program at once, from anywhere, with an exit code.
#pragma once

namespace machine {

// Thrown by Halt and caught only by main(); the magazine's code never catches it.
struct ProgramHalt {
  int exit_code;
};

[[noreturn]] void Halt(int exit_code);

}  // namespace machine

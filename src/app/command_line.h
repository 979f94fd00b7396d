// What main() does, for any program run on the machine: options, issue, backend, figures.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace app {

struct Program {
  // Empty when the program is not part of the build.
  std::function<void()> run;
  // Whether it reads the table of contents, which must then be found before it starts.
  bool reads_catalogue = false;
};

// Runs the program as the command line (without the program's own name) asks; returns the
// process's exit code.
int RunFromCommandLine(const std::vector<std::string>& arguments, const Program& program);

}  // namespace app

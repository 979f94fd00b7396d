// zorbant's command line running the tiny test program instead of the magazine.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "tiny_program.h"

int main(int argc, char** argv) {
  app::Program tiny;
  tiny.run = RunTinyProgram;
  return app::RunFromCommandLine(std::vector<std::string>(argv + 1, argv + argc), tiny);
}

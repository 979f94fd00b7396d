// zorbant: the magazine's reader program.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/magazine.h"

int main(int argc, char** argv) {
  app::Program magazine;
  magazine.run = app::RunTheMagazine;
  return app::RunFromCommandLine(std::vector<std::string>(argv + 1, argv + argc), magazine);
}

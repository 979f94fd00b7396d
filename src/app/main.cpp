// zorbant: the magazine's reader program.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/magazine.h"
#include "formats/message_text.h"

// The machine reads only what the program asks for and the harness caps what it reads, so these
// are the last resort: one line and exit code 1, never an abort.
int main(int argc, char** argv) {
  try {
    app::Program magazine;
    magazine.run = app::RunTheMagazine;
    magazine.reads_catalogue = true;
    return app::RunFromCommandLine(std::vector<std::string>(argv + 1, argv + argc), magazine);
  } catch (const std::bad_alloc&) {
    std::fputs("zorbant: out of memory\n", stderr);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zorbant: internal error: %s\n",
                 formats::EscapeControls(error.what()).c_str());
  } catch (...) {
    std::fputs("zorbant: internal error\n", stderr);
  }
  return 1;
}

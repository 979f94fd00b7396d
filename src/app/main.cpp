// zorbant: the magazine's reader program.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/magazine.h"
#include "formats/message_text.h"

namespace {

// The machine reads only what the program asks for and the harness caps what it reads, so these
// are the last resort: one line and exit code 1, never an abort.
int Run(const std::vector<std::string>& arguments) {
  try {
    app::Program magazine;
    magazine.run = app::RunTheMagazine;
    magazine.reads_catalogue = true;
    return app::RunFromCommandLine(arguments, magazine);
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

}  // namespace

#ifdef _WIN32
#include "backends/win32/host_process.h"

// A windows program (no console window on a double-click) that still talks to the console it
// was started from; the arguments come from the wide command line, so every letter arrives.
int main() {
  win32::ConnectToConsole();
  const std::vector<std::string> arguments = win32::Utf8Arguments();
  return win32::RunTellingErrors([&arguments] { return Run(arguments); });
}
#else
int main(int argc, char** argv) {
  return Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif

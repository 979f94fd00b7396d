// The layout sheet (pics/layout0.s13): cut into glyphs, pointer, strips and markers at start-up,
// drawn by every menu screen. The program starts, moves the pointer, turns a page and quits.
#include "fuzz/engine/engine_run.h"
#include "shell/program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteIssueFile("pics/layout0.s13", data, size);
  fuzz::RunChecked(
      "wait 1200\n"
      "move 40 60\n"
      "wait 100\n"
      "key Right\n"
      "wait 1200\n"
      "move 300 190\n"
      "wait 100\n"
      "key Esc\n",
      RunMagazine);
  return 0;
}

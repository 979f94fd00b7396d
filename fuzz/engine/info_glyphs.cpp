// The info screen's glyph sheet (pics/layout5.s13): the 5x6 glyphs of the rolling words.
#include "fuzz/engine/engine_run.h"
#include "info/info.h"
#include "machine/vga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteIssueFile("pics/layout5.s13", data, size);
  fuzz::RunChecked("wait 2500\nkey Space\n", [] {
    machine::SetVideoMode(machine::kMode13h);
    fuzz::WithBackBuffer(ShowInfoScreen);
  });
  return 0;
}

// The info screen's picture (pics/layout4.s13): palette and pixels shown under the rolling words.
#include "fuzz/engine/engine_run.h"
#include "info/info.h"
#include "machine/vga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteIssueFile("pics/layout4.s13", data, size);
  fuzz::RunChecked("wait 2500\nkey Space\n", [] {
    machine::SetVideoMode(machine::kMode13h);
    fuzz::WithBackBuffer(ShowInfoScreen);
  });
  return 0;
}

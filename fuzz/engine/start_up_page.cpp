// A menu page picture (pics/seite1.s13 .. seite6.s13): its palette, thumbnail and title bands
// are cut at start-up. The first input byte chooses the page, the rest is the file; the program
// starts, turns to that page, and quits.
#include <string>

#include "fuzz/engine/engine_run.h"
#include "shell/program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int page = data[0] % 6 + 1;
  const std::string name = "pics/seite" + std::to_string(page) + ".s13";
  fuzz::WriteIssueFile(name, data + 1, size - 1);
  std::string script = "wait 1200\n";
  for (int k = 1; k < page; ++k) script += "key Right\nwait 1200\n";
  script += "key Esc\n";
  fuzz::RunChecked(script, RunMagazine);
  // The next input may choose another page: this one gets its own file back.
  fuzz::RestoreIssueFile(name);
  return 0;
}

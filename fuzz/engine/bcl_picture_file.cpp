// A BCL picture (pics/P006.bcl, behind the first button of its article): size, palette and rows
// shown full-screen by the picture viewer.
#include "fuzz/engine/engine_run.h"
#include "fuzz/engine/reader_script.h"
#include "reader/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteIssueFile("pics/P006.bcl", data, size);
  fuzz::RunChecked(fuzz::kReaderScript, [] {
    RunReader(fuzz::kPictureArticlePage, fuzz::kPictureArticleEntry, 0, fuzz::kReaderTitle);
  });
  return 0;
}

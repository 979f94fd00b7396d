// The reader's background (pics/layout1.new): colours and four planes, loaded when the reader
// opens and again when a picture closes.
#include "fuzz/engine/engine_run.h"
#include "fuzz/engine/reader_script.h"
#include "reader/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteIssueFile("pics/layout1.new", data, size);
  fuzz::RunChecked(fuzz::kReaderScript, [] {
    RunReader(fuzz::kPictureArticlePage, fuzz::kPictureArticleEntry, 0, fuzz::kReaderTitle);
  });
  return 0;
}

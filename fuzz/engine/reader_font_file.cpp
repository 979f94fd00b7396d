// The reader's font (data/uview1.fnt): every glyph of the text, the button labels and the title.
#include "fuzz/engine/engine_run.h"
#include "fuzz/engine/reader_script.h"
#include "reader/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteIssueFile("data/uview1.fnt", data, size);
  fuzz::RunChecked(fuzz::kReaderScript, [] {
    RunReader(fuzz::kPictureArticlePage, fuzz::kPictureArticleEntry, 0, fuzz::kReaderTitle);
  });
  return 0;
}

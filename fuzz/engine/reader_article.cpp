// An article file (texte/*.dat): its records read into the reader's lines and drawn at the top,
// the middle and past the end, then the same file in the reader itself under its script.
#include "fuzz/engine/engine_run.h"
#include "fuzz/engine/reader_script.h"
#include "machine/heap.h"
#include "machine/vga.h"
#include "reader/article_file.h"
#include "reader/reader.h"
#include "reader/reader_screen.h"
#include "reader/reader_state.h"

namespace {

// What the reader does when it opens, without its loop, and then the lines drawn at places that
// keys alone would take many steps to reach.
void DrawAtPlaces() {
  ArticleLines = machine::HeapTake(kArticleLinesBytes);
  LoadReaderFont();
  ShowReaderScreen();
  ReadArticle(ArticleFileName(fuzz::kPictureArticlePage, fuzz::kPictureArticleEntry, 0));
  ComputeThumb();
  ThumbTop = 46;
  for (uint32_t place : {23u, LastLine / 2u, LastLine + 0u, 1000u, 0u}) {
    BottomLine = static_cast<uint16_t>(place);
    DrawArticle();
  }
  machine::HeapGive(ArticleLines, kArticleLinesBytes);
  machine::HeapGive(ReaderFont, kReaderFontBytes);
  ArticleLines = nullptr;
  ReaderFont = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteIssueFile(fuzz::kPictureArticleFile, data, size);
  fuzz::RunChecked("", DrawAtPlaces);
  fuzz::RunChecked(fuzz::kReaderScript, [] {
    RunReader(fuzz::kPictureArticlePage, fuzz::kPictureArticleEntry, 0, fuzz::kReaderTitle);
  });
  return 0;
}

/*
 * Publishes the reader's scroll position, thumb geometry, picture buttons and title to the state
 * dump. Registering hands over a callback that reads the globals when it runs, so the dump shows
 * that moment's values.
 */
#include "reader/reader_state_report.h"

#include <string>

#include "formats/cp437.h"
#include "machine/state_report.h"
#include "reader/reader_state.h"
#include "screen/screen_name.h"

namespace {

void ReportReaderState(machine::StateReport& report) {
  // A null ArticleLines stands for no open article, and then no reader key is set.
  if (!ArticleLines) return;
  report.Set("BottomLine", BottomLine);
  report.Set("LastLine", LastLine);
  report.Set("ThumbTop", ThumbTop);
  report.Set("ThumbHeight", ThumbHeight);
  std::vector<int64_t> buttons;
  for (int b = 0; b < kPictureButtonCount; ++b) buttons.push_back(PictureButtons[b]);
  report.Set("PictureButtons", std::move(buttons));
  report.Set("ReaderTitle", formats::cp437::ToUtf8(ReaderTitle));
}

}  // namespace

void RegisterReaderStateReporter() {
  RegisterScreenNameReporter();  // which of the screens runs, beside its state
  machine::AddStateReporter(ReportReaderState);
}

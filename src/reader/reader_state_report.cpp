#include "reader/reader_state_report.h"

#include <string>

#include "platform/state_report.h"
#include "reader/reader_state.h"

namespace {

void ReportReaderState(platform::StateReport& report) {
  if (!ArticleLines) return;
  report.Set("BottomLine", BottomLine);
  report.Set("LastLine", LastLine);
  report.Set("ThumbTop", ThumbTop);
  report.Set("ThumbHeight", ThumbHeight);
  std::string buttons = "[";
  for (int b = 0; b < kPictureButtonCount; ++b) {
    if (b > 0) buttons += ",";
    buttons += std::to_string(PictureButtons[b]);
  }
  report.SetRaw("PictureButtons", buttons + "]");
}

}  // namespace

void RegisterReaderStateReporter() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  platform::AddStateReporter(ReportReaderState);
}

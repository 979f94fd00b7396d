#include <string>
#include <vector>

#include "formats/catalogue.h"

#include "machine/bios_keys.h"
#include "machine/clock.h"
#include "machine/heap.h"
#include "machine/keyboard.h"
#include "reader/article_file.h"
#include "reader/picture_viewer.h"
#include "reader/reader.h"
#include "reader/reader_screen.h"
#include "reader/reader_state.h"
#include "screen/mouse.h"
#include "screen/screen_name.h"

namespace {

// PgUp, PgDn and their buttons scroll by a page less one line.
constexpr uint16_t kPageLines = 23;

constexpr uint16_t kStripTop = 427;  // the button strip is below this row
constexpr uint16_t kPressRepeatMs = 70;

// The articles with pictures; the magazine's usual three until the catalogue says else.
std::vector<formats::PictureArticle>& PictureArticles() {
  static std::vector<formats::PictureArticle> articles = formats::UsualPictureTable();
  return articles;
}

void SetPictureButtons(uint16_t page, uint16_t entry, uint16_t sub_item) {
  for (uint8_t& button : PictureButtons) button = kNoPicture;
  for (const formats::PictureArticle& article : PictureArticles()) {
    if (article.page == page && article.entry == entry && article.sub == sub_item) {
      for (int b = 0; b < kPictureButtonCount; ++b) PictureButtons[b] = article.buttons[b];
    }
  }
}

}  // namespace

void SetPictureArticles(const std::vector<formats::PictureArticle>& articles) {
  PictureArticles() = articles;
}

namespace {

// Button 1 to 5.
void PressPictureButton(int button) {
  uint8_t picture = PictureButtons[button - 1];
  if (picture != kNoPicture) ShowPicture(picture);
}

// An extended key arrives as 0 and then its scan code, each in a pass of its own: the scan codes
// of the cursor keys are those of the letters H, P, I and Q, which scroll the same way.
void HandleKey(uint8_t code) {
  switch (code) {
    case machine::bios::kEscChar:
      ReaderDone = true;
      break;
    case machine::bios::kScanUp:
      BottomLine -= 1;
      break;
    case machine::bios::kScanDown:
      BottomLine += 1;
      break;
    case machine::bios::kScanPgUp:
      BottomLine -= kPageLines;
      break;
    case machine::bios::kScanPgDn:
      BottomLine += kPageLines;
      break;
    default:
      if (code >= '1' && code <= '5') PressPictureButton(code - '0');
  }
}

enum class StripButton : uint8_t {
  kNone,
  kPicture1,
  kPicture2,
  kPicture3,
  kPicture4,
  kPicture5,
  kLineUp,
  kLineDown,
  kClose,
  kPageUp,
  kPageDown,
};

// The strip of buttons at the bottom, left to right: each reaches up to its x, inclusive;
// nothing lies past the last.
struct StripZone {
  int16_t last_x;
  StripButton button;
};
constexpr StripZone kButtonStrip[] = {
    {12, StripButton::kNone},     {28, StripButton::kPicture1}, {44, StripButton::kPicture2},
    {60, StripButton::kPicture3}, {76, StripButton::kPicture4}, {100, StripButton::kPicture5},
    {120, StripButton::kNone},    {200, StripButton::kLineUp},  {280, StripButton::kLineDown},
    {360, StripButton::kClose},   {440, StripButton::kPageUp},  {520, StripButton::kPageDown},
};

void PressStripButton(StripButton button) {
  switch (button) {
    case StripButton::kNone:
      break;
    case StripButton::kPicture1:
    case StripButton::kPicture2:
    case StripButton::kPicture3:
    case StripButton::kPicture4:
    case StripButton::kPicture5:
      PressPictureButton(static_cast<int>(button) - static_cast<int>(StripButton::kPicture1) + 1);
      break;
    case StripButton::kLineUp:
      BottomLine -= 1;
      break;
    case StripButton::kLineDown:
      BottomLine += 1;
      break;
    case StripButton::kClose:
      ReaderDone = true;
      break;
    case StripButton::kPageUp:
      BottomLine -= kPageLines;
      break;
    case StripButton::kPageDown:
      BottomLine += kPageLines;
      break;
  }
}

void HandleStripPress(int16_t x) {
  for (const StripZone& zone : kButtonStrip) {
    if (x <= zone.last_x) return PressStripButton(zone.button);
  }
}

void OpenReader(uint16_t page, uint16_t entry, uint16_t sub_item, std::string_view title) {
  ReaderTitle = std::string(title.substr(0, 255));
  SetPictureButtons(page, entry, sub_item);
  std::string file_name = ArticleFileName(page, entry, sub_item);
  ArticleLines = machine::HeapTake(kArticleLinesBytes);
  LoadReaderFont();
  ShowReaderScreen();
  MouseReset();
  MouseSetRanges(0, 0, 640, 480);
  MouseSetPosition(320, 240);
  MouseShow();
  ReadArticle(file_name);
  ComputeThumb();
  ThumbTop = 46;
  ReaderDone = false;
  BottomLine = 23;
  DrawArticle();
}

void CloseReader() {
  MouseHide();
  machine::HeapGive(ArticleLines, kArticleLinesBytes);
  machine::HeapGive(ReaderFont, kReaderFontBytes);
  ArticleLines = nullptr;
  ReaderFont = nullptr;
}

}  // namespace

void RunReader(uint16_t page, uint16_t entry, uint16_t sub_item, std::string_view title) {
  ScreenScope screen("reader");
  OpenReader(page, entry, sub_item, title);
  while (!ReaderDone) {
    while (!machine::KeyPressed() && MouseButtons() == 0) {
    }
    if (machine::KeyPressed()) HandleKey(machine::ReadKey());
    if (MouseButtons() != 0) {
      if (MouseY() > kStripTop) HandleStripPress(MouseX());
      machine::Delay(kPressRepeatMs);
    }
    DrawArticle();
  }
  CloseReader();
}

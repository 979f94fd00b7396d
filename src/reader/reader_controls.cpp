#include <string>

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

constexpr uint16_t kStripTop = 427;  // the button strip is below this row
constexpr uint16_t kPressRepeatMs = 70;

struct PictureArticle {
  uint16_t page, entry, sub_item;
  uint8_t buttons[kPictureButtonCount];
};
constexpr PictureArticle kPictureArticles[] = {
    {6, 11, 0, {6, 7, 8, 9, 10}},
    {3, 2, 1, {1, 2, 3, 4, kNoPicture}},
    {2, 13, 0, {0, kNoPicture, kNoPicture, kNoPicture, kNoPicture}},
};

void SetPictureButtons(uint16_t page, uint16_t entry, uint16_t sub_item) {
  for (uint8_t& button : PictureButtons) button = kNoPicture;
  for (const PictureArticle& article : kPictureArticles) {
    if (article.page == page && article.entry == entry && article.sub_item == sub_item) {
      for (int b = 0; b < kPictureButtonCount; ++b) PictureButtons[b] = article.buttons[b];
    }
  }
}

// Button 1 to 5.
void PressPictureButton(int button) {
  uint8_t picture = PictureButtons[button - 1];
  if (picture != kNoPicture) ShowPicture(picture);
}

// An extended key arrives as 0 and then its scan code, each in a pass of its own: the scan codes
// of the cursor keys are those of the letters H, P, I and Q, which scroll the same way.
void HandleKey(uint8_t code) {
  switch (code) {
    case 27:
      ReaderDone = true;
      break;
    case 72:
      BottomLine -= 1;
      break;
    case 80:
      BottomLine += 1;
      break;
    case 73:
      BottomLine -= 23;
      break;
    case 81:
      BottomLine += 23;
      break;
    default:
      if (code >= '1' && code <= '5') PressPictureButton(code - '0');
  }
}

void HandleStripPress(int16_t x) {
  if (x < 13) return;
  if (x <= 28) return PressPictureButton(1);
  if (x <= 44) return PressPictureButton(2);
  if (x <= 60) return PressPictureButton(3);
  if (x <= 76) return PressPictureButton(4);
  if (x <= 100) return PressPictureButton(5);
  if (x <= 120) return;
  if (x <= 200) {
    BottomLine -= 1;
  } else if (x <= 280) {
    BottomLine += 1;
  } else if (x <= 360) {
    ReaderDone = true;
  } else if (x <= 440) {
    BottomLine -= 23;
  } else if (x <= 520) {
    BottomLine += 23;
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

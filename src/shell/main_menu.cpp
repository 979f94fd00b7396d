#include "shell/main_menu.h"

#include "info/info.h"
#include "machine/bios_keys.h"
#include "machine/keyboard.h"
#include "reader/reader.h"
#include "screen/mouse.h"
#include "screen/screen_name.h"
#include "screen/screen_services.h"
#include "shell/catalogue.h"
#include "shell/clock.h"
#include "shell/page_turn.h"
#include "shell/pointer_follow.h"
#include "shell/selection_frame.h"
#include "shell/shell_buffers.h"
#include "shell/shell_state.h"
#include "shell/sub_menu.h"

uint8_t LastKey;

namespace {

// Key codes as the menu sees them: only the last byte read counts, so an extended key acts by
// its scan code, and the capital letter with the same code acts alike.
namespace bios = machine::bios;
constexpr uint8_t kEnter = bios::kEnterChar, kEsc = bios::kEscChar, kSpace = bios::kSpaceChar;
constexpr uint8_t kUp = bios::kScanUp, kPgUp = bios::kScanPgUp, kLeft = bios::kScanLeft,
                  kRight = bios::kScanRight, kDown = bios::kScanDown, kPgDn = bios::kScanPgDn;

void NextPage() {
  CurrentPage = CurrentPage == 6 ? 1 : CurrentPage + 1;
  TurnToPage(CurrentPage);
}

void PreviousPage() {
  CurrentPage = CurrentPage == 1 ? 6 : CurrentPage - 1;
  TurnToPage(CurrentPage);
}

void OpenArticle(uint8_t entry) {
  RunReader(CurrentPage, entry, 0, CatalogueTitle(CurrentPage, entry));
}

void ShowInfo() {
  ShowInfoScreen(BackBuffer);
}

enum class BarButton : uint8_t { kPrevious, kInfo, kQuit, kBlank, kNext };

// The button bar below y 170, left to right: each button ends before its x.
struct BarZone {
  int16_t end_x;
  BarButton button;
};
constexpr BarZone kButtonBar[] = {
    {28, BarButton::kPrevious}, {110, BarButton::kInfo}, {215, BarButton::kQuit},
    {292, BarButton::kBlank},   {320, BarButton::kNext},
};
constexpr int16_t kButtonBarTop = 170;

void HandleButtonBar() {
  if (PointerY <= kButtonBarTop) return;
  for (const BarZone& zone : kButtonBar) {
    if (PointerX >= zone.end_x) continue;
    switch (zone.button) {
      case BarButton::kPrevious:
        PreviousPage();
        break;
      case BarButton::kInfo:
        ShowInfo();
        ReturnToMenu();
        break;
      case BarButton::kQuit:
        QuitRequested = 1;
        break;
      case BarButton::kBlank:
        break;
      case BarButton::kNext:
        NextPage();
        break;
    }
    return;
  }
}

// Each test reads the pointer as it is then: a sub-menu opened by the one before may have moved it.
void HandleMouse() {
  HandleButtonBar();
  if (PointerY > 42 && PointerY < 154 && PointerX < 120) {
    OpenEntry(static_cast<uint8_t>((PointerY - 42) / 16));
  }
  if (PointerY > 42 && PointerY < 154 && PointerX > 200) {
    OpenEntry(static_cast<uint8_t>((PointerY - 42) / 16 + 7));
  }
}

void EnterSelection() {
  if (MenuSelection < kRightColumn) {
    OpenEntry(static_cast<uint8_t>(MenuSelection - 1));
    return;
  }
  // The right column rebuilds the page afterwards in either case.
  const auto entry = static_cast<uint8_t>((MenuSelection & kRowBits) + 6);
  if (SubListId(CurrentPage, entry) != 0) {
    RunSubMenu(CurrentPage, entry);
  } else {
    OpenArticle(entry);
  }
  ReturnToMenu();
}

void ActOnKey() {
  switch (LastKey) {
    case kEsc:
      QuitRequested = 1;
      break;
    case kPgUp:
      NextPage();
      break;
    case kPgDn:
      PreviousPage();
      break;
    case kSpace:
      ShowInfo();
      // The key that ends the wait is left for the next pass.
      while (!machine::KeyPressed()) {
      }
      ReturnToMenu();
      break;
    case kEnter:
      EnterSelection();
      break;
    case kLeft:
      if (MenuSelection & kRightColumn) {
        MenuSelection &= static_cast<uint8_t>(~kRightColumn);
      } else {
        PreviousPage();
      }
      break;
    case kRight:
      if (MenuSelection & kRightColumn) {
        NextPage();
      } else {
        MenuSelection |= kRightColumn;
      }
      break;
    case kDown:
      ++MenuSelection;
      break;
    case kUp:
      --MenuSelection;
      break;
    default:
      break;
  }
}

void HandleKeys() {
  PaintFrame(MenuSelection, 0, FrameMenu::kMain);
  do {
    LastKey = machine::ReadKey();
  } while (machine::KeyPressed());
  ActOnKey();
  // Rows stop at 1 and 7.
  if ((MenuSelection & kRowBits) == 0) ++MenuSelection;
  if ((MenuSelection & kRowBits) == 8) --MenuSelection;
  CycleFrame(MenuSelection, FrameMenu::kMain);
}

}  // namespace

void OpenEntry(uint8_t entry) {
  if (SubListId(CurrentPage, entry) != 0) {
    RunSubMenu(CurrentPage, entry);
    return;
  }
  OpenArticle(entry);
  ReturnToMenu();
}

void RunMainMenu() {
  ScreenScope screen("menu");
  do {
    WaitRetraceEnd();
    CycleFrame(MenuSelection, FrameMenu::kMain);
    DrawClock();
    FollowMouse();
    if (MouseButtons() == 0 && !machine::KeyPressed()) continue;
    if (MouseButtons() != 0) {
      HandleMouse();
    } else if (machine::KeyPressed()) {
      HandleKeys();
    }
  } while (QuitRequested == 0);
}

/*
 * Runs the list of items that opens over the thumbnail in the middle of a menu page. RunSubMenu
 * draws the list, then loops: it shows the pointer, cycles the frame until a key or button
 * arrives, takes the pointer off and acts on the input. OpenItem starts the game or the reader and
 * draws the list again afterwards. The pointer's background must be saved anew after the picture
 * beneath it changes, or the next restore would put back old pixels.
 */
#include "shell/sub_menu.h"

#include "game/game.h"
#include "machine/keyboard.h"
#include "machine/vga.h"
#include "reader/reader.h"
#include "screen/mouse.h"
#include "screen/pointer.h"
#include "screen/screen_name.h"
#include "screen/screen_services.h"
#include "shell/catalogue.h"
#include "shell/clock.h"
#include "shell/glyphs.h"
#include "shell/page_turn.h"
#include "shell/pointer_follow.h"
#include "shell/selection_frame.h"
#include "shell/shell_buffers.h"
#include "shell/shell_state.h"

namespace {

constexpr uint8_t kEnter = 13, kUp = 72, kDown = 80;
constexpr uint16_t kGamePage = 3, kGameEntry = 0;
constexpr int kBandX = 111;
constexpr int kItemTextX = 119;
constexpr int kThumbnailX = 105, kThumbnailY = 40;

// Counts the filled slots, but drawing uses slots 1 to count, so the filled ones must come first:
// a gap would hide the last item.
uint8_t ItemCount(uint8_t list) {
  uint8_t count = kItemsPerList;
  for (int i = 1; i <= kItemsPerList; ++i) {
    if (SubListItem(list, i).empty()) --count;
  }
  return count;
}

void DiscardWaitingKeys() {
  while (machine::KeyPressed()) machine::ReadKey();
}

void ShowThumbnail(uint16_t page) {
  for (int n = 0; n < kThumbnailRows; ++n) {
    machine::PokeVideoBlock(PixelOffset(kThumbnailX, kThumbnailY + n),
                            Thumbnails[page] + kThumbnailWidth * n, kThumbnailWidth);
  }
}

struct SubMenu {
  uint16_t page, entry;
  uint8_t list, count;
};

// The reader needs the whole page rebuilt by ReturnToMenu, while after the game the thumbnail and
// palette are enough. Item 1 of the game's entry still goes to the reader.
void OpenItem(const SubMenu& menu, uint8_t n) {
  if (menu.page == kGamePage && menu.entry == kGameEntry && n >= 2) {
    // Both game items start the same game; it plays inside the thumbnail window and replaces
    // colours 32 to 200.
    PlayGame(BackBuffer);
    ShowThumbnail(menu.page);
    SetPalette(PagePalettes[3]);
    DrawSubMenuItems(menu.page, menu.list, menu.count);
    return;
  }
  RunReader(menu.page, menu.entry, n, CatalogueTitle(menu.page, menu.entry));
  ReturnToMenu();
  DrawSubMenuItems(menu.page, menu.list, menu.count);
}

// The bounds are exclusive and match the division in RunSubMenu: with 3 items y runs from 48 to
// 88, and (y - 33) / 14 gives 1 to 3.
bool InClickZone(int16_t x, int16_t y, uint8_t count) {
  return x > 108 && x < 208 && y > 47 && y < 14 * count + 47;
}

}  // namespace

void DrawSubMenuItems(uint16_t page, uint8_t list, uint8_t count) {
  if (page < 1 || page > 6) return;
  const uint8_t* band = ItemBands + (page - 1) * kItemBandBytes;
  for (int i = 1; i <= count; ++i) {
    for (int j = 0; j < kBandRows; ++j) {
      machine::PokeVideoBlock(PixelOffset(kBandX, 32 + 14 * i + j), band + kItemBandWidth * j,
                              kItemBandWidth);
    }
  }
  // An item may run past its band, as the long ones always have, but not past the screen's edge.
  constexpr size_t kItemCells = (320 - kItemTextX) / kGlyphWidth;
  // Text waits until the bands are all down, because they overlap by a row: item 1 covers rows 46
  // to 60, item 2 rows 60 to 74.
  for (int i = 1; i <= count; ++i) {
    DrawTextOver(SubListItem(list, i).substr(0, kItemCells), DrawTarget::Screen(),
                 TextOrigin(kItemTextX, 35 + 14 * i), GlyphStore);
  }
}

void RunSubMenu(uint16_t page, uint16_t entry) {
  if (page < 1 || page > 6) return;
  ScreenScope screen("submenu");
  // The click that opened the list must end first, or it would count as a click in it.
  while (MouseButtons() != 0) {
  }
  DiscardWaitingKeys();
  RestorePointerBackground(PointerX, PointerY);
  const uint8_t list = SubListId(page, entry);
  const SubMenu menu{page, entry, list, ItemCount(list)};
  DrawSubMenuItems(page, menu.list, menu.count);

  bool leave = false;
  uint8_t n = 1;
  do {
    SavePointerBackground(PointerX, PointerY);
    DrawPointer(PointerX, PointerY, 0);
    do {
      WaitRetraceEnd();
      CycleFrame(n, FrameMenu::kSub);
      DrawClock();
      FollowMouse();
    } while (MouseButtons() == 0 && !machine::KeyPressed());
    RestorePointerBackground(PointerX, PointerY);

    if (machine::KeyPressed()) {
      // Only the last byte counts, so an extended key acts by its scan code.
      uint8_t key = 0;
      while (machine::KeyPressed()) key = machine::ReadKey();
      PaintFrame(n, 0, FrameMenu::kSub);
      if (key == kDown) {
        ++n;
      } else if (key == kUp) {
        --n;
      } else if (key == kEnter) {
        OpenItem(menu, n);
      } else {
        leave = true;
      }
      // The selection wraps here, unlike the main menu's: up from 1 gives 0 and then the last
      // item.
      if (n < 1) n = menu.count;
      if (n > menu.count) n = 1;
      PaintFrame(n, 255, FrameMenu::kSub);
    }
    if (MouseButtons() != 0) {
      // The item under the pointer when the button went down, opened once it is let go.
      const int16_t x = PointerX, y = PointerY;
      while (MouseButtons() != 0) {
      }
      if (InClickZone(x, y, menu.count)) {
        n = static_cast<uint8_t>((y - 33) / 14);
        OpenItem(menu, n);
      } else {
        leave = true;
      }
    }
  } while (!leave);

  RestorePointerBackground(PointerX, PointerY);
  ShowThumbnail(page);
  // A waiting Esc would otherwise reach the main menu and quit the magazine.
  DiscardWaitingKeys();
  SavePointerBackground(PointerX, PointerY);
  DrawPointer(PointerX, PointerY, 0);
}

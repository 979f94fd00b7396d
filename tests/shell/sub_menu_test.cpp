// The sub-menu on the headless machine: its items, its keys and clicks, and how it closes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "machine/vga.h"
#include "screen/screen_name.h"
#include "shell/catalogue.h"
#include "shell/main_menu.h"
#include "shell/reset_magazine.h"
#include "shell/shell_buffers.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "shell_fixture.h"

namespace {

using headless::Machine;
using namespace shell_test;

// Page 1, entry 3 (left column, row 4) has list 1 with five items; a click there opens it.
constexpr const char* kOpenList1 = "click 60 98\nwait 200\n";

// A copy of the screen at one moment, with the name of the active screen and the page turns
// completed by then.
struct Capture {
  std::vector<uint8_t> screen;
  std::string active_screen;
  size_t page_turns = 0;
};

struct SubMenuRun {
  int exit_code = 0;
  bool timed_out = false;
  size_t page_turns = 0;
  // A moment that the run never reached has no entry, so tests assert that the key exists before
  // they call at().
  std::map<uint64_t, Capture> captures;  // by virtual ms after the script starts
};

class SubMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    machine_.Reset();
    ResetMagazine();
    machine_.SetConsoleEcho(false);
    machine_.SetIssueDir(MakeFixtureIssue("sub_menu"));
  }

  // Start-up, then the script once page 1 is shown; the screen is captured at the given moments
  // (ms after the script's start); two Esc at the end close whatever is still open.
  SubMenuRun Run(const std::string& script, std::vector<uint64_t> capture_ms) {
    // The leading wait shifts the script by 1000 ms, which the capture condition below adds to
    // each moment. The two Esc leave the sub-menu first and then the main menu, so that
    // RunMainMenu returns.
    machine_.LoadScript("wait 1000\n" + script + "\nwait 1500\nkey Esc\nwait 1500\nkey Esc\n");
    SubMenuRun run;
    const auto result = machine_.Run(
        [&] {
          StartUp();
          const uint64_t start = machine_.NowMs();
          // Created only after start-up, so the waits of start-up cannot count towards page turns.
          WaitRecorder waits;
          waits.on_poll = [&] {
            for (uint64_t at : capture_ms) {
              // Moment 150 is taken at the first poll at or after machine time 1150, and only
              // once. A moment that passed before start-up finished is left out instead of being
              // captured late.
              if (machine_.NowMs() >= at + 1000 && !run.captures.count(at) && start <= at + 1000) {
                Capture& capture = run.captures[at];
                // The 64000 bytes are copied because the program goes on drawing into the same
                // memory.
                capture.screen.assign(machine_.LinearMemory(), machine_.LinearMemory() + 64000);
                capture.active_screen = ActiveScreen();
                capture.page_turns = PageTurns(waits);
              }
            }
          };
          RunMainMenu();
          // This total covers the whole run, including turns made after the last capture. It has
          // to be read here, while the recorder still exists.
          run.page_turns = PageTurns(waits);
        },
        60);
    run.exit_code = result.exit_code;
    run.timed_out = result.timed_out;
    return run;
  }

  // The item whose frame is drawn (cycling colours or 255); 0 when none is.
  static int FramedItem(const std::vector<uint8_t>& screen) {
    int framed = 0;
    for (int n = 1; n <= 5; ++n) {
      // Item n has its frame corners at (113, 33 + 14n) and (206, 45 + 14n), so item 3 spans rows
      // 75 to 87. Thumbnail and item band colours lie below 209, so neither passes for a frame.
      const uint8_t corner = screen[(33 + 14 * n) * 320 + 113];
      const uint8_t far_corner = screen[(45 + 14 * n) * 320 + 206];
      if ((corner >= 209 && corner <= 224) || corner == 255) {
        EXPECT_TRUE((far_corner >= 209 && far_corner <= 224) || far_corner == 255);
        EXPECT_EQ(framed, 0) << "two frames";
        framed = n;
      }
    }
    return framed;
  }

  static bool ThumbnailShown(const std::vector<uint8_t>& screen, int page) {
    for (int y = 0; y < 111; ++y) {
      for (int x = 0; x < 110; ++x) {
        // The thumbnail covers columns 105 to 214 and rows 40 to 150. One foreign pixel makes the
        // result false, so the script must leave the pointer outside this area.
        if (screen[(40 + y) * 320 + 105 + x] != ThumbnailPixel(page, x, y)) return false;
      }
    }
    return true;
  }

  static void ExpectItemsShown(const std::vector<uint8_t>& screen, int list, int count) {
    for (int i = 1; i <= count; ++i) {
      const std::string_view item = SubListItem(list, i);
      // The text of item 1 starts at row 49, and each further item is 14 rows lower.
      EXPECT_EQ(ReadScreenText(screen.data(), 119, 35 + 14 * i, static_cast<int>(item.size())),
                std::string(item))
          << "item " << i;
      // Each band's last row lies under the next band's first.
      const int band_row = i == count ? 14 : 0;
      // CurrentPage is read after the run, so the script must not change the page between the
      // capture and the end.
      EXPECT_EQ(screen[(46 + 14 * i) * 320 + 111], ItemBandPixel(CurrentPage, band_row)) << i;
    }
  }

  Machine machine_;
};

TEST_F(SubMenuTest, OpensOverTheThumbnailWithTheFrameOnTheFirstItem) {
  const SubMenuRun run = Run(kOpenList1, {150});
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_TRUE(run.captures.count(150));
  const Capture& open = run.captures.at(150);
  EXPECT_EQ(open.active_screen, "submenu");
  EXPECT_EQ(open.page_turns, 0u);
  ExpectItemsShown(open.screen, 1, 5);
  EXPECT_EQ(open.screen[46 * 320 + 111], ItemBandPixel(1, 0));
  // Row 117 is the first one below the five items. Column 111 and row 117 of the screen are column
  // 6 and row 77 of the thumbnail.
  EXPECT_EQ(open.screen[117 * 320 + 111], ThumbnailPixel(1, 6, 77));
  EXPECT_EQ(FramedItem(open.screen), 1);
}

struct UpAndDownWrapAroundTheItemsCase {
  const char* keys;
  int framed;
};

// The frame starts on item 1 of five, so Up wraps to 5. P and H act as Down and Up, whose second
// key bytes under DOS have the same codes as these letters. In the last case obeying all three
// keys would end on item 2; 5 shows that only the final Up counted.
const UpAndDownWrapAroundTheItemsCase kUpAndDownWrapAroundTheItemsCases[] = {
    {"key Up", 5},
    {"key Up\nwait 50\nkey Down", 1},
    {"key Down\nwait 50\nkey Down", 3},
    {"key P", 2},
    {"key H", 5},
    {"key Down Down Up", 5},  // typed ahead: only the last acts
};

class UpAndDownWrapAroundTheItemsTest
    : public SubMenuTest,
      public testing::WithParamInterface<UpAndDownWrapAroundTheItemsCase> {};

TEST_P(UpAndDownWrapAroundTheItemsTest, UpAndDownWrapAroundTheItems) {
  const UpAndDownWrapAroundTheItemsCase& c = GetParam();
  const SubMenuRun run = Run(std::string(kOpenList1) + c.keys + "\nwait 200", {400});
  ASSERT_TRUE(run.captures.count(400)) << c.keys;
  const Capture& capture = run.captures.at(400);
  EXPECT_EQ(capture.active_screen, "submenu") << c.keys;
  EXPECT_EQ(FramedItem(capture.screen), c.framed) << c.keys;
  EXPECT_EQ(run.page_turns, 0u) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(Cases, UpAndDownWrapAroundTheItemsTest,
                         testing::ValuesIn(kUpAndDownWrapAroundTheItemsCases));

class OtherKeyTest : public SubMenuTest, public testing::WithParamInterface<const char*> {};

TEST_P(OtherKeyTest, AnyOtherKeyClosesItAndRestoresTheThumbnail) {
  const char* key = GetParam();
  const SubMenuRun run = Run(std::string(kOpenList1) + "key " + key + "\nwait 200", {400});
  ASSERT_TRUE(run.captures.count(400)) << key;
  const Capture& closed = run.captures.at(400);
  EXPECT_EQ(closed.active_screen, "menu") << key;
  EXPECT_TRUE(ThumbnailShown(closed.screen, 1)) << key;
  // Zero turns in the whole run shows that PgUp and PgDn are used up by closing the list and do
  // not reach the main menu.
  EXPECT_EQ(run.page_turns, 0u) << key;
  EXPECT_EQ(CurrentPage, 1) << key;
  EXPECT_EQ(MenuSelection, 1) << key;
}

INSTANTIATE_TEST_SUITE_P(Keys, OtherKeyTest,
                         testing::Values("Esc", "PgUp", "PgDn", "Left", "Right", "x", "Space",
                                         "F1"));

TEST_F(SubMenuTest, EnterOpensTheItemAndTheItemsComeBackOverTheRebuiltPage) {
  // The script before the closing keys takes about 200 + 50 + 2000 = 2250 ms, and the first
  // closing Esc follows 1500 ms later. The capture at 2400 falls between the two, when the list is
  // back.
  const SubMenuRun run =
      Run(std::string(kOpenList1) + "key Down\nwait 50\nkey Enter\n" + CloseArticle(), {2400});
  ASSERT_TRUE(run.captures.count(2400));
  const Capture& back = run.captures.at(2400);
  EXPECT_EQ(back.active_screen, "submenu");
  EXPECT_EQ(back.page_turns, 1u);
  ExpectItemsShown(back.screen, 1, 5);
  EXPECT_EQ(FramedItem(back.screen), 2);
  // The main menu's frame was drawn again by the page turn.
  EXPECT_GE(back.screen[41 * 320 + 50], 209);
  EXPECT_LE(back.screen[41 * 320 + 50], 224);
}

TEST_F(SubMenuTest, AClickOpensTheItemUnderThePointerOnceTheButtonIsUp) {
  // Row 80 lies within item 3, while the frame starts on item 1, so the frame found afterwards was
  // moved by the click.
  const SubMenuRun run = Run(std::string(kOpenList1) + "click 150 80\n" + CloseArticle(), {2400});
  ASSERT_TRUE(run.captures.count(2400));
  EXPECT_EQ(run.captures.at(2400).active_screen, "submenu");
  EXPECT_EQ(run.captures.at(2400).page_turns, 1u);
  EXPECT_EQ(FramedItem(run.captures.at(2400).screen), 3);
}

struct AClickOutsideTheItemsClosesItCase {
  int x, y;
  // Page turns expected by the capture: 1 where the click also opens an entry, otherwise 0.
  size_t turns;
};

// The points probe the edges of the list: the first row below it, a column left of it, and the top
// row of the first item's frame. The click at (60, 98) hits the entry that opened the list and
// must close it without opening it again.
const AClickOutsideTheItemsClosesItCase kAClickOutsideTheItemsClosesItCases[] = {
    {150, 117, 0},
    {108, 60, 0},
    {150, 47, 0},
    {60, 98, 0},
    {160, 150, 0},
    // Past the zone's right end lies the right column: its entry opens once the list closes.
    {208, 60, 1},
};

class AClickOutsideTheItemsClosesItTest
    : public SubMenuTest,
      public testing::WithParamInterface<AClickOutsideTheItemsClosesItCase> {};

TEST_P(AClickOutsideTheItemsClosesItTest, AClickOutsideTheItemsClosesIt) {
  const AClickOutsideTheItemsClosesItCase& c = GetParam();
  const std::string click = "click " + std::to_string(c.x) + " " + std::to_string(c.y);
  // Esc is sent only where an article opens. In the main menu it would end the run before the
  // capture at 2400.
  const std::string then = c.turns ? CloseArticle() : "wait 2000\n";
  const SubMenuRun run = Run(std::string(kOpenList1) + click + "\n" + then, {2400});
  ASSERT_TRUE(run.captures.count(2400));
  EXPECT_EQ(run.captures.at(2400).active_screen, "menu") << c.x << "," << c.y;
  EXPECT_EQ(run.captures.at(2400).page_turns, c.turns) << c.x << "," << c.y;
}

INSTANTIATE_TEST_SUITE_P(Cases, AClickOutsideTheItemsClosesItTest,
                         testing::ValuesIn(kAClickOutsideTheItemsClosesItCases));

TEST_F(SubMenuTest, AClosingClickOnTheRightColumnOpensThatEntryAtOnce) {
  // Entry 10 of page 1 has no sub-list: its article opens and the page is rebuilt.
  const SubMenuRun run = Run(std::string(kOpenList1) + "click 250 98\n" + CloseArticle(), {2400});
  ASSERT_TRUE(run.captures.count(2400));
  EXPECT_EQ(run.captures.at(2400).active_screen, "menu");
  EXPECT_EQ(run.captures.at(2400).page_turns, 1u);
}

TEST_F(SubMenuTest, KeysTypedWhileTheEntryOpensAreDiscarded) {
  const SubMenuRun run =
      Run("move 60 98\npress\nwait 20\nkey Down\nwait 40\nrelease\nwait 200", {400});
  ASSERT_TRUE(run.captures.count(400));
  EXPECT_EQ(run.captures.at(400).active_screen, "submenu");
  // The frame would be on item 2 if the Down typed while the button was held had been kept.
  EXPECT_EQ(FramedItem(run.captures.at(400).screen), 1);
}

TEST_F(SubMenuTest, KeysTypedWhileAClickClosesItAreDiscarded) {
  // Down arrives while the button of a click outside the items is held; the main menu never
  // sees it.
  const SubMenuRun run =
      Run(std::string(kOpenList1) +
              "move 160 160\npress\nwait 20\nkey Down\nwait 40\nrelease\nwait 300",
          {500});
  ASSERT_TRUE(run.captures.count(500));
  EXPECT_EQ(run.captures.at(500).active_screen, "menu");
  // The pointer at (160, 160) is drawn from row 159 on, below the thumbnail's last row 150, so it
  // does not disturb the comparison.
  EXPECT_TRUE(ThumbnailShown(run.captures.at(500).screen, 1));
  EXPECT_EQ(MenuSelection, 1);
  EXPECT_EQ(run.page_turns, 0u);
}

struct TheGameItemsRestoreTheWindowWithoutAPageTurnCase {
  std::string keys;
  int framed;
  // Turns on top of the two that are needed to reach page 3.
  size_t turns;
};

// The list has three items, so Up from the first one wraps to item 3.
const TheGameItemsRestoreTheWindowWithoutAPageTurnCase
    kTheGameItemsRestoreTheWindowWithoutAPageTurnCases[] = {
        {"key Enter\n" + CloseArticle(), 1, 1},
        {"key Down\nwait 50\nkey Enter\n" + EndGame(), 2, 0},
        {"key Up\nwait 50\nkey Enter\n" + EndGame(), 3, 0},
};

class TheGameItemsRestoreTheWindowWithoutAPageTurnTest
    : public SubMenuTest,
      public testing::WithParamInterface<TheGameItemsRestoreTheWindowWithoutAPageTurnCase> {};

TEST_P(TheGameItemsRestoreTheWindowWithoutAPageTurnTest,
       TheGameItemsRestoreTheWindowWithoutAPageTurn) {
  // Page 3, entry 0: item 1 is an article, items 2 and 3 start the game.
  const TheGameItemsRestoreTheWindowWithoutAPageTurnCase& c = GetParam();
  // PgUp raises the page number, so two of them lead from page 1 to page 3. Each wait of 1000 ms
  // leaves time for a page turn, whose own waits add up to 868 ms.
  const std::string open = "key PgUp\nwait 1000\nkey PgUp\nwait 1000\nclick 60 50\nwait 200\n";
  // The longest case takes about 2200 + 50 + 2600 = 4850 ms, and the shortest sends its closing
  // Esc at about 5700, so 5000 suits all three.
  const SubMenuRun run = Run(open + c.keys, {5000});
  ASSERT_TRUE(run.captures.count(5000)) << c.keys;
  const Capture& back = run.captures.at(5000);
  EXPECT_EQ(back.active_screen, "submenu") << c.keys;
  EXPECT_EQ(back.page_turns, 2 + c.turns) << c.keys;
  EXPECT_EQ(FramedItem(back.screen), c.framed) << c.keys;
  EXPECT_EQ(CurrentPage, 3);
  ExpectItemsShown(back.screen, 6, 3);
  // Three items end at row 88, so row 89 must show the thumbnail again, at its row 49.
  EXPECT_EQ(back.screen[(46 + 14 * 3 + 1) * 320 + 111], ThumbnailPixel(3, 6, 46 + 14 * 3 + 1 - 40));
  // Red of entry 100 on page 3 is 103 & 63 = 39. It shows that the page's palette is in force
  // again after the article or the game.
  EXPECT_EQ(machine_.Dac(100, 0), PagePaletteByte(3, 100, 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, TheGameItemsRestoreTheWindowWithoutAPageTurnTest,
                         testing::ValuesIn(kTheGameItemsRestoreTheWindowWithoutAPageTurnCases));

TEST_F(SubMenuTest, ItemsWiderThanTheWindowLeaveTheirEndsAfterClosing) {
  // Page 5, entry 5 (left column, row 6): list 13's two items have 26 characters.
  ASSERT_EQ(SubListItem(13, 1).size(), 26u);
  // PgDn lowers the page number and wraps from page 1 to page 6, so two of them reach page 5.
  const std::string open = "key PgDn\nwait 1000\nkey PgDn\nwait 1000\nclick 60 130\nwait 200\n";
  const SubMenuRun run = Run(open + "key Esc\nwait 200", {2500});
  ASSERT_TRUE(run.captures.count(2500));
  const Capture& closed = run.captures.at(2500);
  EXPECT_EQ(closed.active_screen, "menu");
  EXPECT_EQ(CurrentPage, 5);
  EXPECT_TRUE(ThumbnailShown(closed.screen, 5));
  int ink_outside = 0;
  // Text from column 119 with 26 characters of 4 pixels ends at column 222, but the restored
  // window ends at 214. The last two characters of item 1, in rows 49 to 59, therefore stay on the
  // screen.
  for (int y = 49; y <= 59; ++y) {
    for (int x = 215; x <= 222; ++x) ink_outside += closed.screen[y * 320 + x] == 30;
  }
  EXPECT_GT(ink_outside, 0);
}

}  // namespace

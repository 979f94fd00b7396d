// The main menu on the headless machine: keys, the button bar, the title columns and the clock.
#include <gtest/gtest.h>

#include <string>

#include "backends/headless/headless.h"
#include "machine/vga.h"
#include "screen/screen_name.h"
#include "shell/clock.h"
#include "shell/main_menu.h"
#include "shell/reset_magazine.h"
#include "shell/shell_buffers.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "shell_fixture.h"

namespace {

using headless::Machine;
using namespace shell_test;

// The number of recorded waits that make up one page turn. Run requires a whole multiple of it, so
// a turn that is cut short or waits differently fails the test.
constexpr size_t kWaitsPerTurn = 434;

struct MenuRun {
  int exit_code = 0;
  bool timed_out = false;
  size_t page_turns = 0;  // after the one at start-up
};

// Runs the real menu on the headless machine against a fixture issue. The menu keeps its page,
// selection and last key in globals, which tests read after the run; SetUp resets them so that no
// test inherits another's state.
class MainMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    machine_.Reset();
    ResetMagazine();
    machine_.SetConsoleEcho(false);
    machine_.SetIssueDir(MakeFixtureIssue("main_menu"));
  }

  // Start-up, then the menu with the script's input once page 1 is shown; Esc at the end.
  MenuRun Run(const std::string& script, bool esc_at_end = true) {
    // The first second lets start-up finish. The 1500 ms before Esc let the script's last key act
    // and its page turn end; of keys typed ahead only the last counts, so an earlier Esc could
    // replace the key under test.
    machine_.LoadScript("wait 1000\n" + script + (esc_at_end ? "\nwait 1500\nkey Esc\n" : "\n"));
    MenuRun run;
    const auto result = machine_.Run(
        [&] {
          StartUp();
          // Created only after StartUp, so the page turn shown there is not counted.
          WaitRecorder waits;
          RunMainMenu();
          run.page_turns = PageTurns(waits);
          EXPECT_EQ(waits.menu_page_turn_waits % kWaitsPerTurn, 0u);
        },
        60);
    run.exit_code = result.exit_code;
    run.timed_out = result.timed_out;
    return run;
  }

  Machine machine_;
};

// What a script must leave behind. Selections 1 to 7 are the rows of the left column and 17 to 23
// those of the right, so moving right from row 1 gives 17.
struct KeysMoveTheSelectionAndTurnPagesCase {
  const char* what;
  std::string script;
  int page, selection, turns;
};

// The 50 ms waits let the menu take each key by itself; without them three Downs move one row,
// from 1 to 2. Pages wrap, so one turn back from page 1 gives 6 and two give 5. The capitals match
// the second codes of the extended keys, such as 72 for both H and Up, and must act alike. Turns
// include the rebuild after a screen closes: two PgUp and a right-column list make 3.
const KeysMoveTheSelectionAndTurnPagesCase kKeysMoveTheSelectionAndTurnPagesCases[] = {
    {"typed ahead, only the last acts", "key Down Down Down", 1, 2, 0},
    {"typed ahead, an arrow after Esc", "key Esc Down", 1, 2, 0},
    {"rows stop at 7",
     "key Down\nwait 50\nkey Down\nwait 50\nkey Down\nwait 50\nkey Down\n"
     "wait 50\nkey Down\nwait 50\nkey Down\nwait 50\nkey Down\nwait 50\nkey Down",
     1, 7, 0},
    {"rows stop at 1", "key Up", 1, 1, 0},
    {"capitals P and H act as Down and Up", "key P\nwait 50\nkey P\nwait 50\nkey H", 1, 2, 0},
    {"Right moves to the right column, Up stops there", "key Right\nwait 50\nkey Up", 1, 17, 0},
    {"right column row 7 stops",
     "key M\nwait 50\nkey P\nwait 50\nkey P\nwait 50\nkey P\nwait 50\n"
     "key P\nwait 50\nkey P\nwait 50\nkey P\nwait 50\nkey P",
     1, 23, 0},
    {"M acts as Right; Right in the right column turns on", "key M\nwait 50\nkey Right", 2, 17, 1},
    {"Left in the right column goes back", "key Right\nwait 50\nkey Left", 1, 1, 0},
    {"K in the left column turns back", "key K", 6, 1, 1},
    {"PgUp and I turn on", "key PgUp\nwait 1000\nkey I", 3, 1, 2},
    {"PgDn and Q turn back", "key PgDn\nwait 1000\nkey Q", 5, 1, 2},
    {"a page turn keeps the selection", "key Down\nwait 50\nkey PgUp", 2, 2, 1},
    {"other keys do nothing", "key a\nwait 50\nkey Tab\nwait 50\nkey F1\nwait 50\nkey code:0", 1, 1,
     0},
    {"Enter on an article rebuilds the page", "key Down\nwait 50\nkey Enter\n" + CloseArticle(), 1,
     2, 1},
    {"Enter in the right column rebuilds the page",
     "key Right\nwait 50\nkey Enter\n" + CloseArticle(), 1, 17, 1},
    {"Enter on a left-column list opens it; closing needs no rebuild",
     "key Down\nwait 50\nkey Down\nwait 50\nkey Down\nwait 50\nkey Enter\nwait 300\nkey x", 1, 4,
     0},
    {"Enter on a right-column list is followed by a page turn",
     "key PgUp\nwait 1000\nkey PgUp\nwait 1000\nkey Right\nwait 50\nkey Enter\nwait 300\nkey x", 3,
     17, 3},
    {"Space rebuilds once a key waits, which then acts",
     "key Space\n" + CloseInfoScreen() + "key Down", 1, 2, 1},
};

class KeysMoveTheSelectionAndTurnPagesTest
    : public MainMenuTest,
      public testing::WithParamInterface<KeysMoveTheSelectionAndTurnPagesCase> {};

TEST_P(KeysMoveTheSelectionAndTurnPagesTest, KeysMoveTheSelectionAndTurnPages) {
  const KeysMoveTheSelectionAndTurnPagesCase& c = GetParam();
  const MenuRun run = Run(c.script);
  EXPECT_EQ(run.exit_code, 0) << c.what;
  EXPECT_FALSE(run.timed_out) << c.what;
  EXPECT_EQ(CurrentPage, c.page) << c.what;
  EXPECT_EQ(MenuSelection, c.selection) << c.what;
  EXPECT_EQ(run.page_turns, static_cast<size_t>(c.turns)) << c.what;
  // 27 is Esc, so the menu ended on the key that Run appended and not on an earlier one.
  EXPECT_EQ(LastKey, 27) << c.what;
  EXPECT_EQ(QuitRequested, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, KeysMoveTheSelectionAndTurnPagesTest,
                         testing::ValuesIn(kKeysMoveTheSelectionAndTurnPagesCases));

TEST_F(MainMenuTest, TheSelectionFrameStandsOnTheSelectedRow) {
  const MenuRun run = Run("key Right\nwait 50\nkey Down\nwait 50\nkey Down\nwait 50");
  ASSERT_EQ(run.exit_code, 0);
  // The screen is 320 bytes a row. Frame tops are 16 rows apart from y 41, so rows 1, 2 and 3
  // start at 41, 57 and 73.
  const uint8_t* s = machine_.LinearMemory();
  // Row 3 of the right column: x 216..317, y 73..85; the frames it left are black.
  for (int x = 216; x <= 317; ++x) {
    EXPECT_GE(s[73 * 320 + x], 209) << x;
    EXPECT_LE(s[85 * 320 + x], 224) << x;
    EXPECT_EQ(s[41 * 320 + x], 0) << x;
    EXPECT_EQ(s[57 * 320 + x], 0) << x;
  }
  // The frame starts on row 1 of the left column, and moving right must erase it there too.
  for (int x = 1; x <= 102; ++x) EXPECT_EQ(s[41 * 320 + x], 0) << x;
}

// The screen a click brings up, which decides the closing input the script needs before the menu
// can go on.
enum Opens { kNothing, kArticle, kInfo };

// One click on page 1 and its effect. With `quits` the click itself ends the menu, so no Esc may
// follow.
struct TheButtonBarAndTheColumnsActWhereTheyShouldCase {
  int x, y;
  int page, turns;
  bool quits;
  Opens opens;
};

// The points lie in pairs on either side of an edge. The bar begins at y 171: x up to 27 turns
// back, 28 to 109 opens the info screen, 110 to 214 quits, 215 to 291 does nothing, and from 292
// on it turns forward. The columns begin at y 43 and reach x 119 on the left and start at 201 on
// the right. The article clicks hit rows 1 and 3 on the left and 2 and 7 on the right, clear of
// entries 3 and 6, which have sub-lists.
const TheButtonBarAndTheColumnsActWhereTheyShouldCase
    kTheButtonBarAndTheColumnsActWhereTheyShouldCases[] = {
        {10, 180, 6, 1, false, kNothing},
        {27, 171, 6, 1, false, kNothing},
        {10, 170, 1, 0, false, kNothing},
        {28, 180, 1, 1, false, kInfo},
        {109, 199, 1, 1, false, kInfo},
        {110, 180, 1, 0, true, kNothing},
        {214, 180, 1, 0, true, kNothing},
        {215, 180, 1, 0, false, kNothing},
        {291, 180, 1, 0, false, kNothing},
        {292, 180, 2, 1, false, kNothing},
        {312, 192, 2, 1, false, kNothing},
        // The columns: an entry without a sub-list opens its article and the page is rebuilt.
        {119, 43, 1, 1, false, kArticle},
        {60, 75, 1, 1, false, kArticle},
        {201, 60, 1, 1, false, kArticle},
        {312, 140, 1, 1, false, kArticle},
        // Dead zones: below the columns, above them, the thumbnail between them.
        {60, 154, 1, 0, false, kNothing},
        {60, 167, 1, 0, false, kNothing},
        {250, 160, 1, 0, false, kNothing},
        {60, 42, 1, 0, false, kNothing},
        {120, 100, 1, 0, false, kNothing},
        {160, 100, 1, 0, false, kNothing},
        {200, 60, 1, 0, false, kNothing},
};

class TheButtonBarAndTheColumnsActWhereTheyShouldTest
    : public MainMenuTest,
      public testing::WithParamInterface<TheButtonBarAndTheColumnsActWhereTheyShouldCase> {};

TEST_P(TheButtonBarAndTheColumnsActWhereTheyShouldTest,
       TheButtonBarAndTheColumnsActWhereTheyShould) {
  const TheButtonBarAndTheColumnsActWhereTheyShouldCase& c = GetParam();
  std::string script = "click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
  if (c.opens == kArticle) script += CloseArticle();
  if (c.opens == kInfo) script += CloseInfoScreen();
  const MenuRun run = Run(script, !c.quits);
  const std::string where = std::to_string(c.x) + "," + std::to_string(c.y);
  EXPECT_EQ(run.exit_code, 0) << where;
  EXPECT_FALSE(run.timed_out) << where;
  EXPECT_EQ(CurrentPage, c.page) << where;
  EXPECT_EQ(run.page_turns, static_cast<size_t>(c.turns)) << where;
  // A click that quits leaves no key behind, so LastKey stays 0.
  EXPECT_EQ(LastKey, c.quits ? 0 : 27) << where;
  // Opening an entry with the mouse does not move the keyboard selection.
  EXPECT_EQ(MenuSelection, 1) << where;
}

INSTANTIATE_TEST_SUITE_P(Cases, TheButtonBarAndTheColumnsActWhereTheyShouldTest,
                         testing::ValuesIn(kTheButtonBarAndTheColumnsActWhereTheyShouldCases));

// A way to open the info screen, and whether the menu holds back its rebuild until a key comes.
struct AfterTheInfoScreenSpaceWaitsForAKeyButTheButtonBarDoesNotCase {
  const char* open;
  bool waits_for_key;
};

const AfterTheInfoScreenSpaceWaitsForAKeyButTheButtonBarDoesNotCase
    kAfterTheInfoScreenSpaceWaitsForAKeyButTheButtonBarDoesNotCases[] = {{"key Space", true},
                                                                         {"click 60 180", false}};

class AfterTheInfoScreenSpaceWaitsForAKeyButTheButtonBarDoesNotTest
    : public MainMenuTest,
      public testing::WithParamInterface<
          AfterTheInfoScreenSpaceWaitsForAKeyButTheButtonBarDoesNotCase> {};

TEST_P(AfterTheInfoScreenSpaceWaitsForAKeyButTheButtonBarDoesNotTest,
       AfterTheInfoScreenSpaceWaitsForAKeyButTheButtonBarDoesNot) {
  // The info screen ends at the end of its first pass and drops the key that ended it. Four
  // seconds on, the menu has been rebuilt after a click, but after Space it still waits for a
  // key, which it then leaves waiting for its next pass.
  const AfterTheInfoScreenSpaceWaitsForAKeyButTheButtonBarDoesNotCase& c = GetParam();
  // The opening input comes at 1000 ms, x at 1500, Down at 5500 and Esc at 7000.
  machine_.LoadScript(std::string("wait 1000\n") + c.open +
                      "\nwait 500\nkey x\nwait 4000\nkey Down\nwait 1500\nkey Esc\n");
  // 99 is no possible result, so a count that is never taken fails the checks below.
  size_t turns_before_key = 99, turns_at_end = 99;
  std::string screen_before_key;
  const auto result = machine_.Run(
      [&] {
        StartUp();
        WaitRecorder waits;
        waits.on_poll = [&] {
          // Takes one sample, at the first poll from 5400 ms on, just before Down arrives at 5500.
          // The stored screen name also marks the sample as taken.
          if (machine_.NowMs() >= 5400 && screen_before_key.empty()) {
            turns_before_key = PageTurns(waits);
            screen_before_key = ActiveScreen();
          }
        };
        RunMainMenu();
        turns_at_end = PageTurns(waits);
      },
      60);
  EXPECT_EQ(result.exit_code, 0) << c.open;
  EXPECT_FALSE(result.timed_out) << c.open;
  EXPECT_EQ(screen_before_key, "menu") << c.open;
  EXPECT_EQ(turns_before_key, c.waits_for_key ? 0u : 1u) << c.open;
  // By the end both ways have rebuilt the page once; after Space it was Down that set off the
  // rebuild.
  EXPECT_EQ(turns_at_end, 1u) << c.open;
  // Down also moved the selection from 1 to 2 in both cases, so the key that ended the wait was
  // not swallowed.
  EXPECT_EQ(MenuSelection, 2) << c.open;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AfterTheInfoScreenSpaceWaitsForAKeyButTheButtonBarDoesNotTest,
    testing::ValuesIn(kAfterTheInfoScreenSpaceWaitsForAKeyButTheButtonBarDoesNotCases));

TEST_F(MainMenuTest, AHeldButtonOnTheNextPageAreaTurnsPageAfterPage) {
  // The point lies in the bar's forward area, x 292 and up. The button is held for three seconds,
  // and the count is a range because it depends on how many turns fit into that time.
  const MenuRun run = Run("move 300 185\npress\nwait 3000\nrelease");
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_GE(run.page_turns, 3u);
  EXPECT_LE(run.page_turns, 5u);
  // Pages run from 1 to 6 and start at 1, so four turns must end on page 5.
  EXPECT_EQ(CurrentPage, run.page_turns % 6 + 1);
}

TEST_F(MainMenuTest, ThePointerFollowsTheMouse) {
  const MenuRun run = Run("move 40 60\nwait 100\nmove 41 60\nwait 100\nmove 41 190");
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(PointerX, 41);
  EXPECT_EQ(PointerY, 190);
  const uint8_t* s = machine_.LinearMemory();
  // The pointer's picture starts one column left of and two rows above its position: at (41, 190)
  // its corner is (40, 188), so the screen pixel (42, 189) is column 2, row 1 of the picture.
  EXPECT_EQ(s[190 * 320 + 41], SheetPointerPixel(1, 2));
  EXPECT_EQ(s[189 * 320 + 42], SheetPointerPixel(2, 1));
  // Where it stood before, the page is back as the page turn composed it.
  for (int y = 59; y <= 66; ++y) {
    // BackBuffer holds the page without the top 40 screen rows, so screen row 59 is compared with
    // buffer row 19.
    for (int x = 40; x <= 48; ++x) EXPECT_EQ(s[y * 320 + x], BackBuffer[(y - 40) * 320 + x]);
  }
}

struct TheClockShowsHoursMinutesAndSecondsWithoutLeadingZerosCase {
  int h, m, s;
  const char* shown;
};

// The expected texts end in a space because the drawn time does, and that cell is boxed like the
// others.
const TheClockShowsHoursMinutesAndSecondsWithoutLeadingZerosCase
    kTheClockShowsHoursMinutesAndSecondsWithoutLeadingZerosCases[] = {
        {9, 5, 3, "9:5:3 "}, {0, 0, 0, "0:0:0 "}, {23, 59, 59, "23:59:59 "}};

class TheClockShowsHoursMinutesAndSecondsWithoutLeadingZerosTest
    : public MainMenuTest,
      public testing::WithParamInterface<
          TheClockShowsHoursMinutesAndSecondsWithoutLeadingZerosCase> {};

TEST_P(TheClockShowsHoursMinutesAndSecondsWithoutLeadingZerosTest,
       TheClockShowsHoursMinutesAndSecondsWithoutLeadingZeros) {
  const TheClockShowsHoursMinutesAndSecondsWithoutLeadingZerosCase& c = GetParam();
  machine_.SetClock(c.h, c.m, c.s);
  // Calls DrawClock directly after start-up, without the menu loop, so one drawing of the clock is
  // tested by itself.
  ASSERT_EQ(machine_
                .Run([] {
                  StartUp();
                  DrawClock();
                })
                .exit_code,
            0);
  const uint8_t* screen = machine_.LinearMemory();
  const std::string text = c.shown;
  // The time starts at x 279 with 4 pixels to a character: "9:5:3 " fills x 279 to 302, and
  // "23:59:59 " reaches 314.
  EXPECT_EQ(ReadScreenText(screen, 279, 157, static_cast<int>(text.size())), text);
  EXPECT_EQ(ReadScreenText(screen, 19, 157, 19), "Die ZORBANT-Swatch:");
  // Boxed: every pixel of the time's cells is ink or box colour; the next cell is untouched.
  for (int y = 157; y <= 167; ++y) {
    for (int x = 279; x < 279 + 4 * static_cast<int>(text.size()); ++x) {
      const uint8_t pixel = screen[y * 320 + x];
      EXPECT_TRUE(pixel == 30 || pixel == 5) << x << "," << y;
    }
    // The footer's colour rises by one with each row from y 153, so row 157 must show
    // kFooterColour + 4 in the column right after the time and in the one just before the caption.
    EXPECT_EQ(screen[y * 320 + 279 + 4 * text.size()], kFooterColour + (y - 153));
    EXPECT_EQ(screen[y * 320 + 18], kFooterColour + (y - 153));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TheClockShowsHoursMinutesAndSecondsWithoutLeadingZerosTest,
    testing::ValuesIn(kTheClockShowsHoursMinutesAndSecondsWithoutLeadingZerosCases));

}  // namespace

// The page turn: the menu screen it leaves, the steps of its wipe and its length in time.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <vector>

#include "backends/headless/headless.h"
#include "machine/vga.h"
#include "screen/pointer.h"
#include "shell/catalogue.h"
#include "shell/glyphs.h"
#include "shell/page_turn.h"
#include "shell/reset_magazine.h"
#include "shell/selection_frame.h"
#include "shell/shell_buffers.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "shell_fixture.h"
#include "tests/formats/demo_catalogue.h"

namespace {

using headless::Machine;
using namespace shell_test;

struct Moment {
  std::vector<uint8_t> screen;
  std::array<uint8_t, 768> dac;
};

class PageTurnTest : public testing::Test {
 protected:
  void SetUp() override {
    machine_.Reset();
    ResetMagazine();
    machine_.SetConsoleEcho(false);
    machine_.SetIssueDir(MakeFixtureIssue("page_turn"));
  }

  Moment Now() const {
    Moment moment;
    moment.screen.assign(machine_.LinearMemory(), machine_.LinearMemory() + 64000);
    for (int n = 0; n < 256; ++n) {
      for (int c = 0; c < 3; ++c) moment.dac[3 * n + c] = machine_.Dac(n, c);
    }
    return moment;
  }

  // Start-up, then the pointer parked in the footer, out of the page area's way.
  static void StartUpWithPointerInFooter() {
    StartUp();
    RestorePointerBackground(PointerX, PointerY);
    PointerX = 200;
    PointerY = 180;
    SavePointerBackground(PointerX, PointerY);
    DrawPointer(PointerX, PointerY, 0);
  }

  static uint8_t PageDac(int page, int entry, int c) {
    if (entry == 44) return std::array<uint8_t, 3>{0, 63, 63}[c];
    if (entry == 43) return std::array<uint8_t, 3>{0, 0, 48}[c];
    return entry < 32 ? 2 * entry : PagePaletteByte(page, entry, c);
  }

  Machine machine_;
};

TEST_F(PageTurnTest, LeavesTheMenuScreenOfThePage) {
  ASSERT_EQ(machine_
                .Run([] {
                  StartUpWithPointerInFooter();
                  TurnToPage(2);
                })
                .exit_code,
            0);
  const uint8_t* s = machine_.LinearMemory();
  auto at = [s](int x, int y) { return s[y * 320 + x]; };

  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 320; ++x) {
      uint8_t expected = kHeaderColour + y;
      if (y >= 36 && y <= 38 && x >= 120 && x <= 197) {
        const int place = (x - 107) / 13;
        expected = (place == 2 ? kMarkerOnColour : kMarkerOffColour) + (y - 36);
      }
      ASSERT_EQ(at(x, y), expected) << x << "," << y;
    }
  }
  for (int y = 153; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool pointer = x >= 200 && x < 208 && y >= 179 && y < 187;
      if (!pointer) {
        ASSERT_EQ(at(x, y), kFooterColour + (y - 153)) << x << "," << y;
      }
    }
  }
  // Black: columns 104 and 319, the rows between the bands outside the thumbnail, row 151, and
  // row 152, which nothing draws.
  for (int y = 40; y <= 152; ++y) {
    EXPECT_EQ(at(104, y), 0) << y;
    EXPECT_EQ(at(319, y), 0) << y;
  }
  for (int x = 0; x < 320; ++x) {
    EXPECT_EQ(at(x, 151), 0) << x;
    EXPECT_EQ(at(x, 152), 0) << x;
    for (int y = 55; y <= 135; y += 16) {
      if (x < 105 || x > 214) {
        EXPECT_EQ(at(x, y), 0) << x << "," << y;
      }
    }
  }
  // The thumbnail, and the bands wherever no title ink or frame lies.
  for (int y = 0; y <= 110; ++y) {
    for (int x = 0; x <= 109; ++x) ASSERT_EQ(at(105 + x, 40 + y), ThumbnailPixel(2, x, y));
  }
  for (int r = 0; r < 7; ++r) {
    for (int j = 0; j < 15; ++j) {
      for (int x : {0, 2, 103, 215, 217, 318}) {
        const uint8_t pixel = at(x, 40 + 16 * r + j);
        const bool frame = r == 0 && x <= 102 && x >= 1;
        if (!frame) {
          EXPECT_EQ(pixel, TitleBandPixel(2, j)) << x << "," << r << "," << j;
        }
      }
    }
  }
  for (int i = 1; i <= 7; ++i) {
    for (int column = 0; column < 2; ++column) {
      const std::string_view title = CatalogueTitle(2, column == 0 ? i - 1 : i + 6);
      const int off = 5 * ((25 - static_cast<int>(title.size())) / 2);
      const int x = column == 0 ? off - 2 : 213 + off;
      EXPECT_EQ(ReadScreenText(s, x, 40 + 3 + 16 * (i - 1), static_cast<int>(title.size())),
                std::string(title))
          << i << "," << column;
    }
  }
  // The frame of row 1, left column, and the page's colours with the two fixed entries.
  for (int x = 1; x <= 102; ++x) {
    EXPECT_GE(at(x, 41), 209);
    EXPECT_LE(at(x, 41), 224);
  }
  for (int n = 0; n < 256; ++n) {
    for (int c = 0; c < 3; ++c) ASSERT_EQ(machine_.Dac(n, c), PageDac(2, n, c)) << n;
  }
  EXPECT_EQ(at(200, 180), SheetPointerPixel(1, 2));
}

// Titles too long for their band: up to 23 characters they are centred as always; longer ones
// start where one of 23 does and are cut where the band ends, never over the thumbnail, the
// other column or the screen's edge.
TEST_F(PageTurnTest, ATitleTooLongForItsBandIsCutWhereTheBandEnds) {
  formats::Catalogue catalogue = formats::test::DemoCatalogue();
  catalogue.titles[formats::EntryNumber(2, 0)] = std::string(60, 'A');
  catalogue.titles[formats::EntryNumber(2, 1)] = std::string(24, 'B');
  catalogue.titles[formats::EntryNumber(2, 7)] = std::string(255, 'C');
  catalogue.titles[formats::EntryNumber(2, 8)] = std::string(25, 'D');
  SetCatalogue(catalogue);
  ASSERT_EQ(machine_
                .Run([] {
                  StartUpWithPointerInFooter();
                  TurnToPage(2);
                })
                .exit_code,
            0);
  SetCatalogue(formats::test::DemoCatalogue());
  const uint8_t* s = machine_.LinearMemory();
  EXPECT_EQ(ReadScreenText(s, 3, 43, 25), std::string(25, 'A'));
  EXPECT_EQ(ReadScreenText(s, 3, 59, 24), std::string(24, 'B'));
  EXPECT_EQ(ReadScreenText(s, 218, 43, 25), std::string(25, 'C'));
  EXPECT_EQ(ReadScreenText(s, 218, 59, 25), std::string(25, 'D'));
  for (int y = 40; y < 152; ++y) {
    for (int x : {104, 319}) EXPECT_NE(s[y * 320 + x], kInkColour) << x << "," << y;
    for (int x = 105; x <= 214; ++x) {
      ASSERT_NE(s[y * 320 + x], kInkColour) << x << "," << y;
    }
  }
  // The row below the right column's first title, at the left edge, where a title running off
  // the screen would go on.
  for (int y = 44; y < 55; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_NE(s[y * 320 + x], kInkColour) << x << "," << y;
  }
}

TEST_F(PageTurnTest, WipesOutAndInIn434StepsOfTwoMilliseconds) {
  Moment before, first, last_closing, first_opening, second_opening, second_last, last;
  WaitRecorder* recorder = nullptr;
  uint64_t start_ms = 0, end_ms = 0;
  ASSERT_EQ(machine_
                .Run([&] {
                  StartUpWithPointerInFooter();
                  // A page area with no black in it, so that every darkened pixel shows.
                  for (uint32_t n = 40 * 320; n < 153 * 320; ++n) machine::PokeVideo(n, 7);
                  before = Now();
                  WaitRecorder waits;
                  recorder = &waits;
                  waits.on_wait = [&](size_t index) {
                    if (index == 0) first = Now();
                    if (index == 216) last_closing = Now();
                    if (index == 217) first_opening = Now();
                    if (index == 218) second_opening = Now();
                    if (index == 432) second_last = Now();
                    if (index == 433) last = Now();
                  };
                  start_ms = machine_.NowMs();
                  TurnToPage(2);
                  end_ms = machine_.NowMs();
                  EXPECT_EQ(waits.waits, std::vector<uint32_t>(434, 2));
                  recorder = nullptr;
                })
                .exit_code,
            0);
  EXPECT_GE(end_ms - start_ms, 868u);
  EXPECT_LE(end_ms - start_ms, 869u);

  // Step one darkens (0, 41) and (319, 41) and nothing else of the page area; header, footer and
  // markers are already the new page's, the colours still the old.
  for (int y = 39; y <= 152; ++y) {
    for (int x = 0; x < 320; ++x) {
      const size_t n = y * 320 + x;
      const bool darkened = y == 41 && (x == 0 || x == 319);
      if (darkened) {
        EXPECT_NE(before.screen[n], 0);
        EXPECT_EQ(first.screen[n], 0);
      } else if (y >= 41) {
        ASSERT_EQ(first.screen[n], before.screen[n]) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(first.screen[36 * 320 + 107 + 26], kMarkerOnColour);
  EXPECT_EQ(first.screen[36 * 320 + 107 + 13], kMarkerOffColour);
  EXPECT_EQ(first.dac, before.dac);

  // After the closing phase rows 41 to 150 are black; rows 40 and 151 were not touched.
  for (int x = 0; x < 320; ++x) {
    for (int y = 41; y <= 150; ++y) ASSERT_EQ(last_closing.screen[y * 320 + x], 0) << x << "," << y;
    EXPECT_EQ(last_closing.screen[40 * 320 + x], kHeaderColour + 40);
    EXPECT_EQ(last_closing.screen[151 * 320 + x], 7);
  }
  EXPECT_EQ(last_closing.dac, before.dac);
  EXPECT_NE(first_opening.dac, before.dac);
  EXPECT_EQ(first_opening.dac[3 * 100], PageDac(2, 100, 0));
  // The opening fronts enter at the bottom corners: the first step copies nothing, the second
  // copies BackBuffer (0, 110) and (1, 111) and (318, 111) to screen rows 150 and 151; (319, 110)
  // is black there already. The last step copies nothing again.
  EXPECT_EQ(first_opening.screen, last_closing.screen);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const size_t n = y * 320 + x;
      const bool copied = (y == 150 && x == 0) || (y == 151 && (x == 1 || x == 318));
      if (copied) {
        EXPECT_NE(second_opening.screen[n], last_closing.screen[n]) << x << "," << y;
        EXPECT_EQ(second_opening.screen[n], y == 150 ? TitleBandPixel(2, 14) : 0) << x << "," << y;
      } else {
        ASSERT_EQ(second_opening.screen[n], last_closing.screen[n]) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(second_last.screen, last.screen);
}

TEST_F(PageTurnTest, TurningToThePageShownRunsBothPhasesInFull) {
  size_t waits_seen = 0;
  bool black_between = true;
  ASSERT_EQ(machine_
                .Run([&] {
                  StartUpWithPointerInFooter();
                  WaitRecorder waits;
                  waits.on_wait = [&](size_t index) {
                    if (index != 216) return;
                    for (int n = 41 * 320; n < 151 * 320; ++n)
                      black_between &= machine_.LinearMemory()[n] == 0;
                  };
                  TurnToPage(1);
                  waits_seen = waits.waits.size();
                })
                .exit_code,
            0);
  EXPECT_EQ(waits_seen, 434u);
  EXPECT_TRUE(black_between);
}

TEST_F(PageTurnTest, ReturnToMenuRebuildsThePageAfterAnotherScreen) {
  Moment turned, closing;
  ASSERT_EQ(machine_
                .Run([&] {
                  StartUpWithPointerInFooter();
                  CurrentPage = 4;
                  TurnToPage(4);
                  turned = Now();
                  machine::SetVideoMode(machine::kMode12h);
                  machine::PokeVideo(0, 0xFF);
                  WaitRecorder waits;
                  waits.on_wait = [&](size_t index) {
                    if (index == 0) closing = Now();
                  };
                  ReturnToMenu();
                })
                .exit_code,
            0);
  EXPECT_EQ(machine_.Mode(), machine::kMode13h);
  // Unlike at start-up, the closing phase already shows the page's own colours, as the page file
  // has them: entries 43 and 44 get their fixed values only between the phases.
  for (int n = 0; n < 256; ++n) {
    for (int c = 0; c < 3; ++c) {
      const uint8_t expected = n < 32 ? 2 * n : PagePaletteByte(4, n, c);
      ASSERT_EQ(closing.dac[3 * n + c], expected) << n << "," << c;
    }
  }
  const Moment returned = Now();
  EXPECT_EQ(returned.dac, turned.dac);
  // Only the frame's colours have moved on.
  for (size_t n = 0; n < 64000; ++n) {
    const bool frame = returned.screen[n] >= 209 && returned.screen[n] <= 224;
    if (!frame) {
      ASSERT_EQ(returned.screen[n], turned.screen[n]) << n % 320 << "," << n / 320;
    }
  }
  EXPECT_EQ(nlohmann::json::parse(machine_.StateJson())["mouse"]["range"],
            nlohmann::json::array({1, 1, 312, 192}));
}

}  // namespace

// Start-up and exit, run on the headless machine against a fixture issue.
#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "machine/heap.h"
#include "machine/vga.h"
#include "screen/pointer.h"
#include "screen/screen_name.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "shell/reset_magazine.h"
#include "shell/selection_frame.h"
#include "shell/shell_buffers.h"
#include "shell/shell_state.h"
#include "shell/shell_state_report.h"
#include "shell/shut_down.h"
#include "shell/start_up.h"
#include "shell_fixture.h"

namespace {

using headless::Machine;
using namespace shell_test;

// The sum is 247598 bytes. The last term is six thumbnails of 110 x 111 bytes.
constexpr int32_t kShellHeapBytes =
    64001 + 13120 + 15040 + 9360 + 8730 + 43 + 43 + 64001 + 6 * 12210;

// The two figures at the end add up to 926720 bytes, which is the 905 KB named above them. The
// second is therefore whatever the first falls short of that total.
const char* const kExitText =
    "Es wäre wohl angebracht, noch etwas mehr Speicher freizuschaufeln,\n"
    "denn mit dem bißchen Platz im RAM läuft gar nichts. Nach unseren\n"
    "Messungen sollten höchstens 905 KB ausreichen. Falls das nicht zu\n"
    "schaffen ist, so lege dir doch eine Bootdiskette an. Wie, das erfährst\n"
    "du in deinem DOS-Handbuch oder (besser) in unserer README-Datei im\n"
    "Zorbant-Verzeichnis.\n"
    "\n"
    "Es wurden noch 400000 Byte freier HEAP gefunden.\n"
    "Benötigt werden 526720 Bytes mehr.\n";

class StartUpTest : public testing::Test {
 protected:
  void SetUp() override {
    machine_.Reset();
    // The shell's variables, such as CurrentPage and MenuSelection, outlive a test's machine, so
    // they have to be reset as well as the machine.
    ResetMagazine();
    machine_.SetConsoleEcho(false);
    // A test that needs an incomplete issue sets another directory before it runs the program.
    machine_.SetIssueDir(MakeFixtureIssue("start_up"));
  }
  Machine machine_;
};

TEST_F(StartUpTest, QuitWithEscWritesTheExitTextAndGivesEveryBlockBack) {
  machine_.LoadScript("wait 1500\nkey Esc\n");
  const auto result = machine_.Run([] { RunMagazine(); }, 30);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(machine_.Mode(), machine::kMode03h);
  EXPECT_EQ(machine_.ConsoleText(), kExitText);
  EXPECT_EQ(machine_.HeapFree(), machine::kHeapSize);
  EXPECT_EQ(machine_.OpenFiles(), 0);
  EXPECT_FALSE(machine_.FileErrorPending());
}

TEST_F(StartUpTest, ExitTextCountsTheHeapThatIsFreeAfterTheBlocksAreBack) {
  // A block the shell does not own stays taken: both lines count without it.
  const auto result = machine_.Run([] {
    machine::HeapTake(100000);
    StartUp();
    ShutDown();
  });
  EXPECT_EQ(result.exit_code, 0);
  const std::string text = machine_.ConsoleText();
  // 300000 and 626720 again make 926720: the block taken here moves 100000 bytes from one figure
  // to the other.
  EXPECT_NE(text.find("Es wurden noch 300000 Byte freier HEAP gefunden.\n"), std::string::npos);
  EXPECT_NE(text.find("Benötigt werden 626720 Bytes mehr.\n"), std::string::npos);
}

// The same blocks as in kShellHeapBytes, one entry per allocation and in the order in which
// start-up takes them.
constexpr uint32_t kStartUpBlockSizes[] = {64001, 13120, 15040, 9360,  8730,  43,    43,
                                           64001, 12210, 12210, 12210, 12210, 12210, 12210};

class StartUpBlockTest : public StartUpTest, public testing::WithParamInterface<int> {};

// With room for exactly the first n blocks, start-up ends at block n + 1 with the heap full:
// only the right sizes in the right order fill it to the byte each time.
TEST_P(StartUpBlockTest, TakesTheBlocksInTheirOrderAndSizes) {
  const int n = GetParam();
  uint32_t room = 0;
  // For n = 2 the room is 64001 + 13120 = 77121 bytes, and the third block of 15040 finds nothing
  // left. A block that is too large would fail sooner and leave bytes free; one that is too small
  // would leave a remainder.
  for (int block = 0; block < n; ++block) room += kStartUpBlockSizes[block];
  const auto result = machine_.Run([room] {
    machine::HeapTake(static_cast<uint32_t>(machine::kHeapSize) - room);
    StartUp();
  });
  EXPECT_EQ(result.exit_code, 203);
  EXPECT_EQ(machine_.HeapFree(), 0);
}

// The range stops at n = 13, because with all 14 blocks fitting no allocation would fail.
INSTANTIATE_TEST_SUITE_P(BlocksThatFit, StartUpBlockTest, testing::Range(0, 14));

TEST_F(StartUpTest, LeavesPage1ShowingWithItsStateAndTheMouseSetUp) {
  ASSERT_EQ(machine_.Run([] { StartUp(); }).exit_code, 0);
  EXPECT_EQ(machine_.Mode(), machine::kMode13h);
  EXPECT_EQ(CurrentPage, 1);
  EXPECT_EQ(MenuSelection, 1);
  EXPECT_EQ(QuitRequested, 0);
  EXPECT_EQ(PointerX, 160);
  EXPECT_EQ(PointerY, 100);
  EXPECT_EQ(machine_.HeapFree(), machine::kHeapSize - kShellHeapBytes);
  EXPECT_EQ(machine_.OpenFiles(), 0);
  const std::string state = machine_.StateJson();
  EXPECT_NE(state.find("\"shown\": false"), std::string::npos) << state;
  EXPECT_NE(state.find("\"range\": [1, 1, 312, 192]"), std::string::npos) << state;
  EXPECT_NE(state.find("\"x\": 160, \"y\": 100"), std::string::npos) << state;
}

TEST_F(StartUpTest, EveryPagePaletteCarriesTheGreyRampOverThePictureColours) {
  ASSERT_EQ(machine_.Run([] { StartUp(); }).exit_code, 0);
  for (int k = 1; k <= 6; ++k) {
    for (int n = 0; n < 256; ++n) {
      for (int c = 0; c < 3; ++c) {
        // Entries 0 to 31 are overwritten with 2n in all three components; from 32 on the
        // picture's own colours remain.
        const uint8_t expected = n < 32 ? 2 * n : PagePaletteByte(k, n, c);
        ASSERT_EQ(PagePalettes[k][3 * n + c], expected) << "page " << k << " entry " << n;
      }
    }
  }
  // Literal values back up the formula. The picture itself has red 6 in entry 5 and 31 in entry
  // 30, so 10 and 60 can only come from the ramp.
  EXPECT_EQ(PagePalettes[1][3 * 5], 10);
  EXPECT_EQ(PagePalettes[1][3 * 30], 60);
}

TEST_F(StartUpTest, CutsThePointerColumnByColumnFromTheSheet) {
  ASSERT_EQ(machine_.Run([] { StartUp(); }).exit_code, 0);
  const uint8_t* screen = machine_.LinearMemory();
  for (int c = 1; c <= 8; ++c) {
    for (int r = 1; r <= 8; ++r) {
      // Pixel (2, 5) belongs at index 12 with value 25; a cut made row by row would put 52 there.
      EXPECT_EQ(PointerImages[0][8 * (c - 1) + (r - 1)], SheetPointerPixel(c, r));
      // With the pointer at (160, 100) its image covers columns 160 to 167 and rows 99 to 106, so
      // it begins one row above PointerY.
      const uint8_t shown = screen[(100 - 2 + r) * 320 + (160 - 1 + c)];
      if (SheetPointerPixel(c, r) != 0) {
        EXPECT_EQ(shown, SheetPointerPixel(c, r)) << c << "," << r;
      } else {
        // Colour 0 lets the thumbnail show through, whose top left corner is at (105, 40). For c =
        // r = 1 that is thumbnail pixel (55, 59), colour 36.
        EXPECT_EQ(shown, ThumbnailPixel(1, 160 - 1 + c - 105, 100 - 2 + r - 40)) << c << "," << r;
      }
    }
  }
  for (int n = 0; n < 64; ++n) EXPECT_EQ(PointerImages[1][n], 0);
}

TEST_F(StartUpTest, AMissingPagePictureLeavesItsPaletteGreyAndSilencesTheExitText) {
  machine_.SetIssueDir(MakeFixtureIssue("missing_page", {3}));
  machine_.LoadScript("wait 1500\nkey Esc\n");
  const auto result = machine_.Run([] { RunMagazine(); }, 30);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(machine_.FileErrorPending());
  EXPECT_EQ(machine_.Mode(), machine::kMode03h);
  EXPECT_EQ(machine_.ConsoleText(), "");
  EXPECT_EQ(machine_.HeapFree(), machine::kHeapSize);
  for (int n = 0; n < 256; ++n) {
    // Had the picture been read, this component would be 3 from entry 32 on. Zero shows that
    // nothing was loaded, while the ramp is still laid over the palette.
    const uint8_t expected = n < 32 ? 2 * n : 0;
    EXPECT_EQ(PagePalettes[3][3 * n + 2], expected) << n;
  }
  EXPECT_EQ(machine_.OpenFiles(), 0);
}

TEST_F(StartUpTest, AMissingPagePictureHasItsPiecesCutFromThePageBefore) {
  machine_.SetIssueDir(MakeFixtureIssue("missing_page_pieces", {3}));
  ASSERT_EQ(machine_.Run([] { StartUp(); }).exit_code, 0);
  for (int y = 0; y < 111; ++y) {
    for (int x = 0; x < 110; ++x) {
      // The pattern shifts by one colour per page, so a piece of page 3 would differ here: its
      // first pixel would be 36 instead of 35.
      ASSERT_EQ(Thumbnails[3][110 * y + x], ThumbnailPixel(2, x, y)) << x << "," << y;
    }
  }
  for (int j = 0; j < 15; ++j) {
    // Bands lie one after another from page 1, so page 3 starts at 2 * 1560, while Thumbnails is
    // indexed by the page number itself.
    EXPECT_EQ(TitleBands[2 * 1560 + 104 * j], TitleBandPixel(2, j)) << j;
    EXPECT_EQ(ItemBands[2 * 1455 + 97 * j + 96], ItemBandPixel(2, j)) << j;
  }
  // The page after the gap is cut from its own picture again.
  EXPECT_EQ(Thumbnails[4][0], ThumbnailPixel(4, 0, 0));
}

TEST_F(StartUpTest, CtrlBreakEndsAtOnceInGraphicsModeWithoutTheExitText) {
  machine_.LoadScript("wait 1500\nkey CtrlBreak\n");
  const auto result = machine_.Run([] { RunMagazine(); }, 30);
  EXPECT_EQ(result.exit_code, 255);
  // The screen stays in graphics mode because this way out skips the return to text mode as well
  // as the exit text.
  EXPECT_EQ(machine_.Mode(), machine::kMode13h);
  EXPECT_EQ(machine_.ConsoleText(), "");
}

TEST_F(StartUpTest, TheStateDumpCarriesTheShellState) {
  RegisterShellStateReporter();
  machine_.LoadScript("wait 1500\nkey Down Right\nmove 40 50\nwait 100\n");
  // The script has no Esc, so the menu is still running when the limit of 2 ends the run, and the
  // dump shows it as the active screen.
  machine_.Run(
      [] {
        StartUp();
        RunMainMenu();
      },
      2);
  const std::string state = machine_.StateJson();
  for (const char* member : {"\"CurrentPage\": 1", "\"MenuSelection\": 17", "\"PointerX\": 40",
                             "\"PointerY\": 50", "\"screen\": \"menu\""}) {
    EXPECT_NE(state.find(member), std::string::npos) << member << " in " << state;
  }
  // The phase depends on when the run stops, so the dump is compared with the live variable
  // instead of a fixed number.
  EXPECT_NE(state.find("\"FramePhase\": " + std::to_string(FramePhase)), std::string::npos);
}

}  // namespace

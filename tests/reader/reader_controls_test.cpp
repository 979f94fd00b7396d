/*
 * Runs RunReader on the headless machine from scripts of keys, clicks and waits, then checks what
 * it leaves behind: the global BottomLine, the pictures seen, the heap, the open files and the
 * mouse. Each test writes its article into the issue directory first, because the reader loads it
 * from there. State lines in a script add to Snapshots(), and PicturesSeen turns those into
 * picture numbers by the marks MarkedPicture put in. Table tests reset the machine before each
 * case so that the cases start alike.
 */
#include <gtest/gtest.h>

#include "machine/heap.h"
#include "machine/keyboard.h"
#include "machine/mouse_state.h"
#include "machine/vga.h"
#include "reader/article_file.h"
#include "reader/reader.h"
#include "reader/reader_state.h"
#include "reader_fixture.h"

namespace reader_test {
namespace {

std::vector<std::string> NumberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back("Zeile " + std::to_string(i));
  return lines;
}

// A one-pixel picture whose pixel, in the middle of the top row, names its number.
Bytes MarkedPicture(int number) {
  // The size arguments are the largest coordinates, so 0, 0 makes one pixel. Picture 6 gets colour
  // 106; the offset of 100 keeps picture 0 apart from a black screen.
  return BclBytes(0, 0, [number](int, int) { return static_cast<uint8_t>(100 + number); });
}

// The picture on screen at each snapshot, -1 where the reader was up instead.
std::vector<int> PicturesSeen() {
  std::vector<int> seen;
  // Offset 160 is the middle of the 320-pixel top row: a byte of 106 there gives picture 6.
  for (const Snapshot& s : Snapshots())
    seen.push_back(s.screen == "picture" ? s.linear[160] - 100 : -1);
  return seen;
}

class RunReaderTest : public ReaderTest {
 protected:
  // The base SetUp comes first because it makes the pics directory these files go into. Pictures 0
  // to 10 cover every number the tests expect.
  void SetUp() override {
    ReaderTest::SetUp();
    WriteIssueFile("pics/layout1.new", PlanarBytes(0));
    for (int n = 0; n <= 10; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "pics/P%03d.bcl", n);
      WriteIssueFile(name, MarkedPicture(n));
    }
  }
  void WriteArticle(uint16_t page, uint16_t entry, uint16_t sub_item, int lines) {
    // The first 8 characters are ".\texte\", so page 1, entry 0, sub-item 0 leaves "A00-0.dat".
    std::string name = ArticleFileName(page, entry, sub_item).substr(8);
    WriteIssueFile("texte/" + name, ArticleBytes(NumberedLines(lines)));
  }
  // The script has to be loaded before the run starts. The lambda copies its arguments, and the
  // result tells whether the reader returned by itself or ran out of time.
  headless::RunResult Run(uint16_t page, uint16_t entry, uint16_t sub_item,
                          const std::string& script) {
    machine.LoadScript(script);
    return machine.Run([=] { RunReader(page, entry, sub_item, "Titel"); }, 120);
  }
};

// BottomLine starts at 23, a page is 23 lines and the last line is the limit. With 101 lines, five
// PgDn would reach 23 + 5 x 23 = 138 but stop at 100. An article of 10 lines stays at 23, although
// its last line is 9. The letters work because 'P' is 50h, the scan code of Down; Q Q H gives 23 +
// 46 - 1 = 68.
TEST_F(RunReaderTest, KeysScrollAndTheEndsHold) {
  struct Case {
    int lines;
    const char* keys;
    uint16_t bottom_line;
  } cases[] = {
      {101, "Down", 24},
      {101, "Down Down Up", 24},
      {101, "Up", 23},
      {101, "PgUp", 23},
      {101, "PgDn", 46},
      {101, "PgDn Up", 45},
      {101, "PgDn PgUp", 23},
      {101, "PgDn PgDn PgDn PgDn PgDn", 100},
      {101, "PgDn PgDn PgDn PgDn PgDn Down", 100},
      {30, "PgDn", 29},
      {10, "PgDn Down", 23},
      // The letters with the cursor keys' scan codes scroll the same way.
      {101, "P", 24},
      {101, "Q Q H", 68},
      {101, "Q I", 23},
      {101, "6 0 a Space Enter", 23},
  };
  for (const Case& c : cases) {
    ResetMachine();
    WriteArticle(1, 0, 0, c.lines);
    auto result = Run(1, 0, 0, std::string("key ") + c.keys + "\nwait 100\nkey Esc\n");
    EXPECT_FALSE(result.timed_out) << c.keys;
    EXPECT_EQ(BottomLine, c.bottom_line) << c.lines << " lines, keys " << c.keys;
  }
}

TEST_F(RunReaderTest, TheStripActsByItsRanges) {
  struct Case {
    int x, y;
    uint16_t bottom_line;  // from 46
    bool closes;
  } cases[] = {
      {0, 450, 46, false},   {12, 450, 46, false},  {13, 450, 46, false},  {100, 450, 46, false},
      {101, 450, 46, false}, {120, 450, 46, false}, {121, 450, 45, false}, {200, 450, 45, false},
      {201, 450, 47, false}, {280, 450, 47, false}, {281, 450, 46, true},  {360, 450, 46, true},
      {361, 450, 23, false}, {440, 450, 23, false}, {441, 450, 69, false}, {520, 450, 69, false},
      {521, 450, 46, false}, {640, 450, 46, false}, {150, 427, 46, false}, {150, 428, 45, false},
      {300, 427, 46, false}, {300, 480, 46, true},
  };
  for (const Case& c : cases) {
    ResetMachine();
    WriteArticle(1, 0, 0, 101);
    std::string script = "key PgDn\nwait 100\nclick " + std::to_string(c.x) + " " +
                         std::to_string(c.y) + "\nwait 200\nkey Esc\n";
    auto result = Run(1, 0, 0, script);
    std::string what = "click at " + std::to_string(c.x) + "," + std::to_string(c.y);
    EXPECT_FALSE(result.timed_out) << what;
    EXPECT_EQ(BottomLine, c.bottom_line) << what;
    // A click that closes the reader ends it before the Esc comes.
    EXPECT_EQ(machine.NowMs() < 300, c.closes) << what;
  }
}

// Five PgDn reach the last line, 100. Holding the line-up button for 700 ms then gives 700 / 70 =
// 10 steps, down to 90.
TEST_F(RunReaderTest, AHeldButtonRepeatsEvery70Milliseconds) {
  WriteArticle(1, 0, 0, 101);
  Run(1, 0, 0,
      "key PgDn PgDn PgDn PgDn PgDn\nwait 100\nmove 150 450\npress\nwait 700\nrelease\n"
      "wait 100\nkey Esc\n");
  EXPECT_EQ(BottomLine, 90);
}

// Twelve pages lead from 23 to 299. At one step every 70 ms that takes about 840 ms, so the 2000
// ms hold goes on well after the end is reached.
TEST_F(RunReaderTest, HoldingPageDownRunsToTheEndAndStays) {
  WriteArticle(1, 0, 0, 300);
  Run(1, 0, 0, "wait 100\nmove 480 470\npress\nwait 2000\nrelease\nwait 100\nkey Esc\n");
  EXPECT_EQ(BottomLine, 299);
}

TEST_F(RunReaderTest, ClosingLeavesTheScreenAndTheHeapAsCallersExpect) {
  WriteArticle(1, 0, 0, 40);
  int32_t heap_before = machine.HeapFree();
  // One pass reads the x and handles the press on the close button; y stays in the buffer and
  // the button is still down when the reader returns.
  auto result = Run(1, 0, 0, "wait 100\nmove 320 450\nkey x y\npress\n");
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(machine.Mode(), machine::kMode12h);
  EXPECT_NE(machine::mouse::Driver().show_count, 0) << "pointer hidden";
  // The script has no release, so the left button must still read as down.
  EXPECT_EQ(machine::mouse::Driver().buttons, 1);
  EXPECT_EQ(machine.HeapFree(), heap_before);
  EXPECT_EQ(machine.OpenFiles(), 0);
  // Asserted before the read, so that ReadKey is reached only with a key waiting.
  ASSERT_TRUE(machine::KeyPressed());
  EXPECT_EQ(machine::ReadKey(), 'y');
}

TEST_F(RunReaderTest, TheReaderIsSetUpForThe640x480Screen) {
  WriteArticle(1, 0, 0, 40);
  int32_t heap_before = machine.HeapFree();
  Run(1, 0, 0, "wait 50\nstate snapshot.json\nkey Esc\n");
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(Snapshots()[0].screen, "reader");
  // The open reader holds 61061 + 3073 = 64134 bytes of heap.
  EXPECT_EQ(Snapshots()[0].heap_free, heap_before - 61061 - 3073);
  EXPECT_EQ(Snapshots()[0].mode, machine::kMode12h);
  const machine::mouse::State& mouse = machine::mouse::Driver();
  EXPECT_EQ(mouse.xmin, 0);
  // The pointer limits are one past the last pixel, 639 and 479, which is why the strip test can
  // click at y = 480.
  EXPECT_EQ(mouse.xmax, 640);
  EXPECT_EQ(mouse.ymin, 0);
  EXPECT_EQ(mouse.ymax, 480);
  EXPECT_EQ(mouse.x, 320);
  EXPECT_EQ(mouse.y, 240);
}

TEST_F(RunReaderTest, PictureArticlesOpenTheirPictures) {
  struct Case {
    uint16_t page, entry, sub_item;
    std::vector<int> buttons;  // also the pictures the digits 1 to 5 show, -1 for none
  } cases[] = {
      {6, 11, 0, {6, 7, 8, 9, 10}},     {3, 2, 1, {1, 2, 3, 4, -1}},
      {2, 13, 0, {0, -1, -1, -1, -1}},  {1, 0, 0, {-1, -1, -1, -1, -1}},
      {6, 11, 1, {-1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    ResetMachine();
    // ResetMachine keeps the snapshots, so those of the previous case have to go here.
    Snapshots().clear();
    WriteArticle(c.page, c.entry, c.sub_item, 60);
    std::string script = "key PgDn\nwait 100\n";
    // Space closes a picture and does nothing in the reader, so the same lines serve digits with
    // and without a picture. Each digit adds one snapshot, five per case.
    for (int digit = 1; digit <= 5; ++digit) {
      script +=
          "key " + std::to_string(digit) + "\nwait 300\n" + kSnapshot + "key Space\nwait 300\n";
    }
    auto result = Run(c.page, c.entry, c.sub_item, script + "key Esc\n");
    std::string what = "article " + std::to_string(c.page) + "/" + std::to_string(c.entry) + "/" +
                       std::to_string(c.sub_item);
    EXPECT_FALSE(result.timed_out) << what;
    EXPECT_EQ(PicturesSeen(), c.buttons) << what;
    for (int b = 0; b < 5; ++b) {
      EXPECT_EQ(PictureButtons[b], c.buttons[b] < 0 ? kNoPicture : c.buttons[b]) << what;
      // The label's top left pixel is ink: colour 10 with a picture, 9 without.
      EXPECT_EQ(PixelColour(machine, 16 * (b + 1), 448), c.buttons[b] < 0 ? 9 : 10)
          << what << ", label " << b + 1;
    }
    EXPECT_EQ(BottomLine, 46) << what << ": the pictures keep the reader's place";
    EXPECT_EQ(machine.OpenFiles(), 0) << what;
  }
}

TEST_F(RunReaderTest, PictureButtonsOfTheStripOpenTheirPictures) {
  WriteArticle(6, 11, 0, 30);
  // Both ends of each button: 13 to 28 opens picture 6, 29 to 44 picture 7, and so on, with 77 to
  // 100 for picture 10. The pixels 12 and 101 lie just outside.
  const int xs[] = {12, 13, 28, 29, 44, 45, 60, 61, 76, 77, 100, 101};
  std::string script;
  for (int x : xs) {
    // The second click closes a picture; with the reader up, y = 100 lies above the strip and
    // changes nothing.
    script +=
        "click " + std::to_string(x) + " 440\nwait 300\n" + kSnapshot + "click 300 100\nwait 300\n";
  }
  auto result = Run(6, 11, 0, script + "key Esc\n");
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(PicturesSeen(), (std::vector<int>{-1, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, -1}));
}

TEST_F(RunReaderTest, ManyPicturesLeaveNoFileOpenAndTheHeapWhole) {
  WriteArticle(6, 11, 0, 30);
  int32_t heap_before = machine.HeapFree();
  std::string script;
  for (int round = 0; round < 4; ++round) {
    for (int digit = 1; digit <= 5; ++digit) {
      script +=
          "key " + std::to_string(digit) + "\nwait 150\n" + kSnapshot + "click 10 10\nwait 150\n";
    }
  }
  auto result = Run(6, 11, 0, script + "key Esc\n");
  EXPECT_FALSE(result.timed_out);
  // Four rounds of five digits give 20 snapshots. Asserting the count keeps the loop below from
  // passing on an empty list.
  ASSERT_EQ(Snapshots().size(), 20u);
  for (const Snapshot& s : Snapshots()) {
    EXPECT_EQ(s.screen, "picture");
    EXPECT_EQ(s.open_files, 0);
  }
  EXPECT_EQ(machine.OpenFiles(), 0);
  EXPECT_EQ(machine.HeapFree(), heap_before);
}

}  // namespace
}  // namespace reader_test

/*
 * Checks the full-screen picture viewer from opening to its return to the reader. The fixture
 * builds a complete reader screen, then View runs ShowPicture under a script that supplies keys,
 * clicks and snapshots at set times. Since the viewer is gone when the run ends, its screen is
 * judged from the snapshots, and the machine afterwards shows whether the reader was restored.
 */
#include <gtest/gtest.h>

#include "machine/keyboard.h"
#include "machine/mouse_state.h"
#include "machine/vga.h"
#include "reader/picture_viewer.h"
#include "reader/reader_screen.h"
#include "reader/reader_state.h"
#include "reader_fixture.h"
#include "screen/mouse.h"

namespace reader_test {
namespace {

// Yields 1 to 255 and never 0, so a picture pixel cannot be mistaken for the blank screen around
// it.
uint8_t Pattern(int x, int y) {
  return static_cast<uint8_t>((x * 7 + y * 3) % 255 + 1);
}

class ShowPictureTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    WriteIssueFile("pics/layout1.new", PlanarBytes(0));
    std::vector<std::string> lines;
    for (int i = 0; i < 80; ++i) lines.push_back("Zeile " + std::to_string(i));
    OpenArticle(lines);
    ReaderTitle = "Bilder";
    for (uint8_t& button : PictureButtons) button = kNoPicture;
    PictureButtons[0] = 7;
    ShowReaderScreen();
    MouseShow();
    BottomLine = 50;
    DrawArticle();
  }
  // The 60 is a limit in seconds of machine time. A viewer that does not close ends as a timeout
  // instead of hanging the test.
  headless::RunResult View(uint8_t number, const std::string& script) {
    machine.LoadScript(script);
    return machine.Run([number] { ShowPicture(number); }, 60);
  }
};

TEST(PictureFileName, HasThreeDigits) {
  EXPECT_EQ(PictureFileName(0), ".\\pics\\P000.bcl");
  EXPECT_EQ(PictureFileName(7), ".\\pics\\P007.bcl");
  EXPECT_EQ(PictureFileName(10), ".\\pics\\P010.bcl");
  EXPECT_EQ(PictureFileName(254), ".\\pics\\P254.bcl");
}

TEST_F(ShowPictureTest, PicturesAreCentredFromTheTopRowAndCutToTheScreen) {
  // w and h are the last column and row, so 319 means 320 columns. The left edge is 160 - (w + 1)
  // / 2 in whole numbers, but not below 0: w = 200 gives 160 - 100 = 60, and w = 399 would give
  // -40 and becomes 0.
  struct Case {
    uint16_t w, h;
    int left;  // the screen column of the picture's column 0
  } cases[] = {
      {319, 199, 0}, {199, 99, 60}, {200, 20, 60}, {0, 0, 160},
      {1, 3, 159},   {320, 10, 0},  {399, 249, 0}, {1000, 200, 0},
  };
  for (const Case& c : cases) {
    // The list outlives a run, so the previous case's snapshot has to go before the count is
    // checked.
    Snapshots().clear();
    WriteIssueFile("pics/P007.bcl", BclBytes(c.w, c.h, Pattern));
    auto result = View(7, std::string("wait 100\n") + kSnapshot + "key Space\n");
    std::string what = "W " + std::to_string(c.w) + ", H " + std::to_string(c.h);
    ASSERT_FALSE(result.timed_out) << what;
    ASSERT_EQ(Snapshots().size(), 1u) << what;
    const Snapshot& shown = Snapshots()[0];
    EXPECT_EQ(shown.mode, machine::kMode13h) << what;
    EXPECT_EQ(shown.pixel_mask, 0xFF) << what;
    // Offset 3 * n + 1 is the green component of entry n. It is expected to be n modulo 64, for
    // example 6 for entry 70.
    for (int n = 0; n < 256; ++n) ASSERT_EQ(shown.dac[3 * n + 1], n % 64) << what << " entry " << n;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        int px = x - c.left;
        // Both comparisons include the limit because W and H are last indices. Parts beyond column
        // 319 or row 199 are simply not visited.
        bool inside = px >= 0 && px <= c.w && y <= c.h;
        ASSERT_EQ(shown.linear[y * 320 + x], inside ? Pattern(px, y) : 0)
            << what << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(machine.OpenFiles(), 0) << what;
  }
}

TEST_F(ShowPictureTest, AMissingPictureShowsABlankScreenUntilTheUserAnswers) {
  // Number 9 has no file here. The viewer still waits for an answer, so the snapshot at 300 ms
  // finds it open and the later key closes it.
  auto result = View(9, std::string("wait 300\n") + kSnapshot + "key Space\nwait 100\n");
  EXPECT_FALSE(result.timed_out);
  ASSERT_EQ(Snapshots().size(), 1u);
  const Snapshot& shown = Snapshots()[0];
  EXPECT_EQ(shown.screen, "picture");
  EXPECT_EQ(shown.mode, machine::kMode13h);
  for (int i = 0; i < 64000; ++i) ASSERT_EQ(shown.linear[i], 0) << i;
  EXPECT_EQ(machine.Mode(), machine::kMode12h);
  EXPECT_EQ(machine.OpenFiles(), 0);
}

TEST_F(ShowPictureTest, OnePressOpensAndAnotherClosesAfterItsRelease) {
  WriteIssueFile("pics/P007.bcl", BclBytes(9, 9, Pattern));
  machine.SetMouseButtons(1);  // the press on the picture button that opened the viewer
  // The opening press ends at 100 ms, the closing press begins at 300 and is released at 500.
  // Snapshots at 5, 300 and 500 ms catch the preparation, the open picture and the held button.
  auto result = View(7, std::string("wait 5\n") + kSnapshot + "wait 95\nrelease\nwait 200\n" +
                            kSnapshot + "press\nwait 200\n" + kSnapshot + "release\nwait 100\n");
  EXPECT_FALSE(result.timed_out);
  ASSERT_EQ(Snapshots().size(), 3u);
  EXPECT_EQ(Snapshots()[0].pixel_mask, 0) << "dark while the picture is prepared";
  EXPECT_EQ(Snapshots()[1].screen, "picture") << "releasing the opening press does not close";
  EXPECT_EQ(Snapshots()[2].screen, "picture") << "the closing press's release is awaited";
  EXPECT_GE(machine.NowMs(), 500u);
  EXPECT_EQ(machine.Mode(), machine::kMode12h);
}

TEST_F(ShowPictureTest, KeysTypedBeforeThePictureIsUpAreDiscarded) {
  WriteIssueFile("pics/P007.bcl", BclBytes(9, 9, Pattern));
  // Both keys are queued before the viewer starts. Had they been kept, the picture would be closed
  // before the snapshot at 200 ms.
  machine.TypeKey('1', 2);
  machine.TypeKey(' ', 57);
  auto result = View(7, std::string("wait 200\n") + kSnapshot + "key Esc\nwait 100\n");
  EXPECT_FALSE(result.timed_out);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_EQ(Snapshots()[0].screen, "picture");
  EXPECT_FALSE(machine::KeyPressed()) << "the closing key does not reach the reader";
}

TEST_F(ShowPictureTest, ReturnsToTheReaderScreenAsItWas) {
  WriteIssueFile("pics/P007.bcl", BclBytes(50, 50, Pattern));
  // Copies the four planes, 38400 bytes each, because the viewer's mode changes clear video memory
  // and the reader must be drawn again from its state.
  std::vector<uint8_t> planes_before;
  for (int p = 0; p < 4; ++p)
    planes_before.insert(planes_before.end(), machine.Plane(p), machine.Plane(p) + 38400);
  uint16_t thumb_before = ThumbTop;
  // DrawArticle leaves the pointer shown; the viewer must leave it so.
  ASSERT_EQ(machine::mouse::Driver().show_count, 0);
  auto result = View(7, "wait 100\nclick 5 5\nwait 100\n");
  EXPECT_FALSE(result.timed_out);
  EXPECT_EQ(machine.Mode(), machine::kMode12h);
  EXPECT_EQ(BottomLine, 50);
  EXPECT_EQ(ThumbTop, thumb_before);
  std::vector<uint8_t> planes_after;
  for (int p = 0; p < 4; ++p)
    planes_after.insert(planes_after.end(), machine.Plane(p), machine.Plane(p) + 38400);
  EXPECT_TRUE(planes_after == planes_before) << "the reader screen is rebuilt exactly";
  EXPECT_EQ(machine.PixelMask(), 0xFF);
  EXPECT_EQ(machine::mouse::Driver().show_count, 0) << "pointer shown";
}

}  // namespace
}  // namespace reader_test

// The info screen as a whole: its picture and colours, the seven words after each pass, the way
// out between passes, the keys dropped and the glyph store given back.
#include <gtest/gtest.h>

#include <string>

#include "info/info.h"
#include "info/info_font.h"
#include "info_fixture.h"
#include "machine/keyboard.h"
#include "machine/state_report.h"
#include "machine/vga.h"
#include "screen/screen_name.h"
#include "screen/screen_services.h"

namespace info_test {
namespace {

// Seven words of six rows each make 42 steps of 30 ms, so a pass takes 1260 ms.
constexpr uint64_t kPassMs = 42 * 30;

struct Sample {
  std::string screen;
  int32_t heap_free;
};
// The reporter is a plain function and cannot capture the fixture, so the machine and the samples
// are kept here. TearDown sets the pointer back to null, after which TakeSample does nothing.
const headless::Machine* Watched = nullptr;
std::vector<Sample> Samples;

// Runs whenever a dump is made, so a state line in the script takes a sample in the middle of the
// info screen.
void TakeSample(machine::StateReport&) {
  if (Watched) Samples.push_back({ActiveScreen(), Watched->HeapFree()});
}

class InfoScreenTest : public InfoTest {
 protected:
  void SetUp() override {
    InfoTest::SetUp();
    machine::AddStateReporter(TakeSample);
    Watched = &machine;
    Samples.clear();
    for (int n = 0; n < 768; ++n) menu_palette[n] = static_cast<uint8_t>(n * 3 % 64);
    for (uint32_t n = 0; n < 64000; ++n) menu_screen[n] = static_cast<uint8_t>(n % 5 + 1);
    ShowMenu();
  }
  // The menu page the screen is called from.
  void ShowMenu() {
    machine::SetVideoMode(machine::kMode13h);
    SetPalette(menu_palette);
    CopyLongsToScreen(menu_screen.data(), 0, 64000);
  }
  void TearDown() override {
    Watched = nullptr;
    InfoTest::TearDown();
  }
  void WriteInfoFiles() {
    WriteIssueFile("pics/LAYOUT5.S13", S13File(SheetPixels()));
    WriteIssueFile("pics/layout4.s13", InfoPictureFile());
  }

  // Runs the screen under the script; how long it ran, and whether a key was left waiting.
  uint64_t RunInfo(const std::string& script) {
    machine.LoadScript(script);
    const uint64_t start = machine.NowMs();
    // Taken before the run, so a test can compare the heap during the screen and after it.
    heap_before = machine.HeapFree();
    auto result = machine.Run(
        [this] {
          ShowInfoScreen(buffer.data());
          // Asked inside the program, right after the screen returns, to see whether it left a key
          // behind.
          key_left = machine::KeyPressed();
        },
        60);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_FALSE(result.timed_out);
    return machine.NowMs() - start;
  }

  // The screen after the given number of passes over the picture under the words.
  void ExpectWords(int passes, const std::vector<uint8_t>& under) const {
    // The word 6 at row 36 has its glyph in rows 37 to 42. After one pass row 36 shows the
    // picture's row 42, and after two it shows the glyph's last row. A third pass changes nothing
    // more, so only the running time tells two passes from three.
    std::vector<uint8_t> expected = under;
    for (const InfoWordPlace& word : InfoWordPlaces()) {
      for (size_t k = 0; k < word.text.size(); ++k) {
        const int position = GlyphPosition(static_cast<uint8_t>(word.text[k]));
        for (int l = 0; l < 5; ++l) {
          const int x = word.x + 5 * static_cast<int>(k) + l;
          // Row y shows what row y + 6 held: the picture, then the word's last glyph row.
          expected[word.y * 320 + x] =
              passes == 1 ? under[(word.y + 6) * 320 + x] : SheetGlyphPixel(position, 5, l);
          for (int i = 0; i < 6; ++i) {
            expected[(word.y + 1 + i) * 320 + x] = SheetGlyphPixel(position, i, l);
          }
        }
      }
    }
    for (int n = 0; n < 64000; ++n) {
      ASSERT_EQ(machine.LinearMemory()[n], expected[n]) << n % 320 << "," << n / 320;
    }
  }

  std::vector<uint8_t> InfoPicture() const {
    std::vector<uint8_t> pixels(64000);
    for (int n = 0; n < 64000; ++n) pixels[n] = InfoPicturePixel(n % 320, n / 320);
    return pixels;
  }

  Bytes buffer = Bytes(64001, 0x11);
  std::vector<uint8_t> menu_screen = std::vector<uint8_t>(64000);
  uint8_t menu_palette[768];
  int32_t heap_before = 0;
  // Starts as true, so a run that never gets past the screen fails the check.
  bool key_left = true;
};

TEST_F(InfoScreenTest, AKeyTypedAheadEndsItAfterOnePassWithEveryKeyDropped) {
  WriteInfoFiles();
  // The keys are waiting from the start, yet the first pass has to finish. Up and F1 send two
  // codes each. The state line at 300 ms falls inside that pass and gives the one sample.
  const uint64_t ran = RunInfo("key a Up F1 Esc\nwait 300\nstate s.json\n");
  EXPECT_GE(ran, kPassMs);
  EXPECT_LT(ran, kPassMs + 100);
  ExpectWords(1, InfoPicture());
  // The sheet file has a palette of its own, which must not be the one left showing.
  for (int n = 0; n < 768; ++n) EXPECT_EQ(machine.Dac(n / 3, n % 3), InfoPaletteByte(n / 3, n % 3));
  const Bytes sheet = SheetPixels();
  // The caller's buffer ends up holding the sheet, not the picture.
  EXPECT_TRUE(std::equal(sheet.begin(), sheet.end(), buffer.begin()));
  EXPECT_FALSE(key_left) << "both codes of the extended keys are read";

  ASSERT_EQ(Samples.size(), 1u);
  EXPECT_EQ(Samples[0].screen, "info");
  // The glyph store is 64001 bytes, held while the screen runs and given back by the end.
  EXPECT_EQ(Samples[0].heap_free, heap_before - 64001);
  EXPECT_EQ(machine.HeapFree(), heap_before);
  EXPECT_EQ(InfoGlyphStore, nullptr);
  EXPECT_EQ(machine.OpenFiles(), 0);
}

TEST_F(InfoScreenTest, TheWayOutIsLookedAtOnlyAfterACompletePass) {
  struct Case {
    const char* name;
    std::string script;
    int passes;
  };
  // Passes end near 1260, 2520 and 3780 ms. A key at 1500 therefore waits for the second end and
  // one at 2600 for the third. The click at 200 is over long before 1260 and does not count, but a
  // button held from 1100 to 1400 is down at that moment and ends the screen.
  const Case cases[] = {
      {"a held button", "press\n", 1},
      {"a right button", "press right\n", 1},
      {"a key in the second pass", "wait 1500\nkey x\n", 2},
      {"a click released within the pass", "wait 200\nclick 10 10\nwait 1800\nkey x\n", 2},
      {"a button down at the pass's end", "wait 1100\npress\nwait 300\nrelease\n", 1},
      {"a key in the third pass", "wait 2600\nkey Enter\n", 3},
  };
  WriteInfoFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    machine.Reset();  // no input left over from the case before
    // The reset drops the reporters as well, so the sampler has to be added again.
    machine::AddStateReporter(TakeSample);
    ShowMenu();
    const uint64_t ran = RunInfo(c.script);
    EXPECT_GE(ran, c.passes * kPassMs);
    // The 100 ms leave room for work outside the passes but are far too short for another pass.
    EXPECT_LT(ran, c.passes * kPassMs + 100);
    ExpectWords(c.passes, InfoPicture());
    EXPECT_FALSE(key_left);
  }
}

TEST_F(InfoScreenTest, WithoutItsFilesTheScreenKeepsTheMenuAndCutsTheGlyphsFromTheBuffer) {
  const Bytes sheet = SheetPixels();
  // With no sheet file to load, the glyphs can only come from what the caller's buffer already
  // holds.
  std::copy(sheet.begin(), sheet.end(), buffer.begin());
  RunInfo("key Space\n");
  // With no picture file the words roll over the menu page, so that page is what has to lie under
  // them.
  ExpectWords(1, menu_screen);
  for (int n = 0; n < 768; ++n) EXPECT_EQ(machine.Dac(n / 3, n % 3), menu_palette[n]) << n;
  EXPECT_EQ(machine.HeapFree(), heap_before);
}

}  // namespace
}  // namespace info_test

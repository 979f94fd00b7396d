// The info screen on the demo issue, read as a reader sees it: after the second pass every word
// stands in its band exactly as the info font draws it, nothing left above it by the roll, and
// the way out under the window is free of stars.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "font_source.h"
#include "info/info.h"
#include "kit/formats.h"
#include "machine/vga.h"

namespace {

namespace fs = std::filesystem;
const fs::path kIssue = ZORBANT_DEMO_ISSUE_DIR;
const fs::path kSources = ZORBANT_DEMO_SOURCE_DIR;

// The demo's colours for the words (demo/art/info_layout.h).
constexpr uint8_t kInk = 250;
constexpr uint8_t kField = 0;

struct Word {
  std::string text;
  int x, y;
};
const Word kWords[] = {{"SCHEISSDING", 103, 36},
                       {"SCHWACHSINN", 193, 49},
                       {"NURMUELL", 123, 62},
                       {"SCHEISSMOD", 110, 78},
                       {"170", 208, 36},
                       {"6", 256, 36},
                       {"9", 300, 36}};

// A word's band as text, '#' for ink, '.' for the field, '?' for anything else.
std::vector<std::string> Band(const uint8_t* screen, const Word& word) {
  std::vector<std::string> rows;
  for (int y = word.y; y < word.y + 7; ++y) {
    std::string row;
    for (int x = word.x; x < word.x + 5 * static_cast<int>(word.text.size()); ++x) {
      const uint8_t pixel = screen[y * 320 + x];
      row += pixel == kInk ? '#' : pixel == kField ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> AsTheFontDrawsIt(const Word& word) {
  const auto font = demo_test::ReadFontSource(kSources / "fonts" / "info_font.txt");
  std::vector<std::string> rows(7);
  rows[0] = std::string(5 * word.text.size(), '.');  // what the roll leaves above the word
  for (char c : word.text) {
    const auto& glyph = font.at(static_cast<uint8_t>(c));
    for (int i = 0; i < 6; ++i) rows[i + 1] += glyph.at(i);
  }
  return rows;
}

TEST(DemoInfoScreen, AfterTheSecondPassEachWordReadsAsTheFontDrawsIt) {
  headless::Machine machine;
  machine.SetIssueDir(kIssue);
  machine.SetShotsDir(testing::TempDir());
  machine::SetVideoMode(machine::kMode13h);
  // A key during the second pass ends the screen when that pass is complete.
  machine.LoadScript("wait 1500\nkey Space\n");
  std::vector<uint8_t> back_buffer(64000);
  const auto result = machine.Run([&] { ShowInfoScreen(back_buffer.data()); }, 60);
  ASSERT_EQ(result.exit_code, 0);
  for (const Word& word : kWords) {
    SCOPED_TRACE(word.text);
    const std::vector<std::string> expected = AsTheFontDrawsIt(word);
    const std::vector<std::string> shown = Band(machine.LinearMemory(), word);
    for (size_t row = 0; row < expected.size(); ++row) {
      EXPECT_EQ(shown[row], expected[row]) << "band row " << row;
    }
  }
}

TEST(DemoInfoScreen, TheWayOutUnderTheWindowHasNoStarsInIt) {
  kit::Bytes bytes;
  std::string error;
  kit::S13Picture picture;
  ASSERT_TRUE(kit::ReadHostFile((kIssue / "pics" / "layout4.s13").string(), bytes, error)) << error;
  ASSERT_TRUE(kit::DecodeS13(bytes, picture, error)) << error;
  picture.pixels.resize(64000);
  // The stars are the window's greys (entries 16..31) on the desktop; the name in chrome and
  // "Taste oder Klick: weiter" stand in rows 164..184 from column 22 to 230.
  for (int y = 164; y < 185; ++y) {
    for (int x = 22; x < 230; ++x) {
      const uint8_t pixel = picture.pixels[y * 320 + x];
      EXPECT_FALSE(pixel >= 16 && pixel < 32) << "a star at " << x << "," << y;
    }
  }
}

}  // namespace

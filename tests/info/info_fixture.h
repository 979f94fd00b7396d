// Small info-screen issues made in the test: a glyph sheet whose every glyph pixel has a colour
// of its own, and an info picture with its palette.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/headless.h"

namespace info_test {

using Bytes = std::vector<uint8_t>;

// Pixel (row i, column l) of the glyph at position k (1..54) of the sheet; never 0.
uint8_t SheetGlyphPixel(int k, int i, int l);
constexpr uint8_t kSheetBackground = 99;
// The info picture's pixel (x, y), and its palette.
uint8_t InfoPicturePixel(int x, int y);
uint8_t InfoPaletteByte(int entry, int component);

Bytes SheetPixels();
// An S13 file of the pixels; palette entry n = (n, 2n, 3n) mod 64 unless given.
Bytes S13File(const Bytes& pixels, const Bytes& palette = {});
Bytes InfoPictureFile();

// The position (1..54) of a character code in the glyph order, 0 for none.
int GlyphPosition(uint8_t code);

struct InfoWordPlace {
  std::string text;
  int x, y;
};
// The seven words and their bands' top-left corners.
const std::vector<InfoWordPlace>& InfoWordPlaces();

class InfoTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void WriteIssueFile(const std::string& relative, const Bytes& bytes);
  uint8_t ScreenPixel(int x, int y) const { return machine.LinearMemory()[y * 320 + x]; }

  headless::Machine machine;
  std::filesystem::path issue;
};

}  // namespace info_test

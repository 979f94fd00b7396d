/*
 * Makes the test issue's files from formulas, so a test can work out any expected pixel or palette
 * byte again without keeping a copy. The pixel functions feed the sheet and the picture, and
 * S13File puts a palette and pixels into one file. The fixture gives each test a fresh issue
 * folder, which also receives its shots, and removes it afterwards.
 */
#include "info_fixture.h"

#include <unistd.h>

#include <fstream>

#include "machine/vga.h"

namespace info_test {

// Within one glyph i * 5 + l runs from 0 to 29, so its 30 pixels all differ. The results are 1 to
// 97, and glyph 1 starts with 1 + 31 = 32.
uint8_t SheetGlyphPixel(int k, int i, int l) {
  return static_cast<uint8_t>(1 + (k * 31 + i * 5 + l) % 97);
}

// Results are 120 to 249, clear of the glyph colours and the sheet background, so a picture pixel
// cannot pass for either.
uint8_t InfoPicturePixel(int x, int y) {
  return static_cast<uint8_t>(120 + (x * 7 + y * 13) % 130);
}

uint8_t InfoPaletteByte(int entry, int component) {
  return static_cast<uint8_t>((entry * 5 + component * 11 + 1) % 64);
}

Bytes SheetPixels() {
  Bytes pixels(64000, kSheetBackground);
  for (int k = 1; k <= 54; ++k) {
    for (int i = 0; i < 6; ++i) {
      // Glyph k starts at column 5 * (k - 1), so the 54 glyphs fill columns 0 to 269 of the top
      // six rows.
      for (int l = 0; l < 5; ++l) pixels[i * 320 + 5 * (k - 1) + l] = SheetGlyphPixel(k, i, l);
    }
  }
  return pixels;
}

Bytes S13File(const Bytes& pixels, const Bytes& palette) {
  Bytes file;
  for (int n = 0; n < 256; ++n) {
    for (int c = 0; c < 3; ++c) {
      file.push_back(palette.empty() ? static_cast<uint8_t>(n * (c + 1) % 64) : palette[3 * n + c]);
    }
  }
  // The palette takes 768 bytes, and filler brings the pixels to offset 1000. A palette that is
  // passed in must hold all 768.
  file.resize(1000, 0x77);
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

Bytes InfoPictureFile() {
  Bytes pixels(64000), palette(768);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) pixels[y * 320 + x] = InfoPicturePixel(x, y);
  }
  for (int n = 0; n < 768; ++n) palette[n] = InfoPaletteByte(n / 3, n % 3);
  return S13File(pixels, palette);
}

int GlyphPosition(uint8_t code) {
  const std::string order = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;\"!?-+/*()[]=\x9A\x8E\x99";
  const size_t at = order.find(static_cast<char>(code));
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

const std::vector<InfoWordPlace>& InfoWordPlaces() {
  static const std::vector<InfoWordPlace> places = {
      {"SCHEISSDING", 103, 36}, {"SCHWACHSINN", 193, 49}, {"NURMUELL", 123, 62},
      {"SCHEISSMOD", 110, 78},  {"170", 208, 36},         {"6", 256, 36},
      {"9", 300, 36},
  };
  return places;
}

void InfoTest::SetUp() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    // A slash in a parameterized test's name would otherwise split the folder name into two
    // levels.
    if (c == '/') c = '_';
  }
  issue = std::filesystem::path(testing::TempDir()) / "zorbant_info" /
          (name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(issue);
  std::filesystem::create_directories(issue / "pics");
  machine.SetIssueDir(issue);
  machine.SetShotsDir(issue);
  machine::SetVideoMode(machine::kMode13h);
}

void InfoTest::TearDown() {
  std::filesystem::remove_all(issue);
}

void InfoTest::WriteIssueFile(const std::string& relative, const Bytes& bytes) {
  // The stream makes no folders, and SetUp makes only pics below the issue.
  std::ofstream out(issue / relative, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace info_test

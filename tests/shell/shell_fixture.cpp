/*
 * Paints picture files whose pixels follow simple formulas, so that tests can work out an expected
 * colour from page and position instead of comparing stored pictures. The painted images go with
 * palettes and the catalogue text into a directory of their own, which is removed at process exit.
 * For text the path runs backwards: screen pixels become a glyph id, and the id becomes a
 * character. The wait recorder puts itself in front of the current backend while it lives, so
 * recorders must be destroyed in the reverse of their creation order.
 */
#include "shell_fixture.h"

#include <cstring>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "screen/pointer.h"
#include "screen/screen_name.h"
#include "shell/catalogue.h"
#include "shell/main_menu.h"
#include "shell/selection_frame.h"
#include "shell/shell_buffers.h"
#include "shell/shell_state.h"
#include "tests/formats/demo_catalogue.h"

namespace shell_test {

namespace {

constexpr int kWidth = 320;

void SetPixel(std::vector<uint8_t>& image, int x, int y, uint8_t colour) {
  image[static_cast<size_t>(y) * kWidth + x] = colour;
}

// A cell is 4 pixels wide and 11 high. Id 5 inks columns 0 and 2 of row 1 and leaves row 2 blank;
// the other rows are solid, so a drawn cell is never empty.
void DrawGlyphCell(std::vector<uint8_t>& sheet, int x, int y, int id) {
  for (int r = 0; r < 11; ++r) {
    for (int col = 0; col < 4; ++col) {
      bool ink = true;
      if (r == 1 || r == 2) ink = (id >> (4 * (r - 1) + col)) & 1;
      SetPixel(sheet, x + col, y + r, ink ? kGlyphInk : 0);
    }
  }
}

void WriteS13(const std::filesystem::path& path, const std::vector<uint8_t>& palette,
              const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> file(65000, 0xEE);  // the unread bytes hold anything at all
  std::copy(palette.begin(), palette.end(), file.begin());
  // Pixels start at byte 1000 and their 64000 bytes end the file exactly. Bytes 768 to 999 keep
  // the filler, so a reader that expects pixels straight after the palette gets wrong colours.
  std::copy(pixels.begin(), pixels.end(), file.begin() + 1000);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// The fixture issues go when the test process ends.
struct MadeDirectories {
  std::vector<std::filesystem::path> paths;
  ~MadeDirectories() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    for (const auto& path : paths) std::filesystem::remove_all(path, ignored);
  }
};
MadeDirectories made_directories;

// The shell's tests run on the demo's table of contents, which the fixture issues carry too:
// the tests that start the shell part by part find it already read.
class DemoCatalogueEnvironment : public testing::Environment {
 public:
  void SetUp() override { SetCatalogue(formats::test::DemoCatalogue()); }
};
// The initialiser registers the environment before main runs, and googletest takes ownership of
// the object.
testing::Environment* const demo_catalogue =
    testing::AddGlobalTestEnvironment(new DemoCatalogueEnvironment);

}  // namespace

uint8_t SheetPointerPixel(int c, int r) {
  // Swapping column and row gives another colour: (2, 5) is 25 and (5, 2) is 52.
  return c == r ? 0 : static_cast<uint8_t>(10 * c + r);
}
uint8_t ThumbnailPixel(int k, int x, int y) {
  return static_cast<uint8_t>(33 + (x + y + k) % 28);
}
uint8_t TitleBandPixel(int k, int j) {
  // Each page has eight colours to itself: page 1 uses 72 to 79, page 6 uses 112 to 119.
  return static_cast<uint8_t>(64 + 8 * k + j % 8);
}
uint8_t ItemBandPixel(int k, int j) {
  return static_cast<uint8_t>(160 + 6 * k + j % 6);
}
uint8_t PagePaletteByte(int k, int entry, int component) {
  switch (component) {
    case 0:
      return static_cast<uint8_t>((entry + k) & 63);
    case 1:
      return static_cast<uint8_t>((2 * entry) & 63);
    default:
      return static_cast<uint8_t>(k);
  }
}

std::vector<uint8_t> LayoutSheetPixels() {
  std::vector<uint8_t> sheet(64000, 0);
  // The further cells first: their last row is the main cells' first row.
  for (int i = 1; i <= 8; ++i) DrawGlyphCell(sheet, 216 + 4 * (i - 1), 9, 100 + i);
  for (int i = 1; i <= 79; ++i) DrawGlyphCell(sheet, 4 + 4 * (i - 1), 19, i);
  for (int c = 1; c <= 8; ++c) {
    for (int r = 1; r <= 8; ++r) SetPixel(sheet, 200 + c, r - 1, SheetPointerPixel(c, r));
  }
  for (int n = 0; n < 3; ++n) {
    for (int x = 0; x <= 12; ++x) SetPixel(sheet, x, 32 + n, kMarkerOnColour + n);
    for (int x = 13; x <= 25; ++x) SetPixel(sheet, x, 32 + n, kMarkerOffColour + n);
  }
  for (int x = 0; x < kWidth; ++x) {
    for (int n = 0; n <= 40; ++n) SetPixel(sheet, x, 36 + n, kHeaderColour + n);
    for (int n = 0; n <= 46; ++n) SetPixel(sheet, x, 77 + n, kFooterColour + n);
  }
  return sheet;
}

std::vector<uint8_t> PagePixels(int k) {
  // The pieces are 110x111 for the thumbnail, 104x15 for the title band and 97x15 for the item
  // band. Column 110 stays 0 between them.
  std::vector<uint8_t> pixels(64000, 0);
  for (int y = 0; y <= 110; ++y) {
    for (int x = 0; x <= 109; ++x) SetPixel(pixels, x, y, ThumbnailPixel(k, x, y));
  }
  for (int j = 0; j <= 14; ++j) {
    for (int x = 111; x <= 214; ++x) SetPixel(pixels, x, j, TitleBandPixel(k, j));
    for (int x = 215; x <= 311; ++x) SetPixel(pixels, x, j, ItemBandPixel(k, j));
  }
  return pixels;
}

std::filesystem::path MakeFixtureIssue(const std::string& name, std::set<int> missing) {
  // One directory per process: CTest runs the tests of a suite side by side.
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) /
                                    ("zorbant_" + name + "_" + std::to_string(getpid()));
  // A directory left under the same name and process id could still hold a page that this call is
  // meant to leave out.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "pics");
  made_directories.paths.push_back(dir);
  std::vector<uint8_t> sheet_palette(768, 63);
  WriteS13(dir / "pics" / "layout0.s13", sheet_palette, LayoutSheetPixels());
  std::ofstream(dir / "catalog.txt", std::ios::binary) << formats::test::DemoCatalogueText();
  for (int k = 1; k <= 6; ++k) {
    if (missing.count(k)) continue;
    std::vector<uint8_t> palette(768);
    for (int n = 0; n < 256; ++n) {
      for (int c = 0; c < 3; ++c) palette[3 * n + c] = PagePaletteByte(k, n, c);
    }
    // Upper case, as issues copied off DOS disks often are.
    WriteS13(dir / "pics" / ("SEITE" + std::to_string(k) + ".S13"), palette, PagePixels(k));
  }
  return dir;
}

int GlyphId(const std::vector<bool>& ink) {
  int id = 0;
  for (int bit = 0; bit < 8; ++bit) {
    // Index 4 is row 1, column 0, so the eight bits are entries 4 to 11 and the vector needs at
    // least 12 entries.
    if (ink[4 + bit]) id |= 1 << bit;
  }
  return id;
}

char CharacterOfId(int id) {
  // The order must match the cells on the layout sheet: id 1 is A, 27 is 0, 54 is a and 79 is z.
  static const std::string main =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;:!?\"+-*/[]()><abcdefghijklmnopqrstuvwxyz";
  static const std::string extra = "\x84\x94\x81\x8E\x99\x9A\xE1'";
  if (id >= 1 && id <= 79) return main[id - 1];
  if (id >= 101 && id <= 108) return extra[id - 101];
  return 0;
}

std::string ReadScreenText(const uint8_t* screen, int x, int y, int count) {
  std::string text;
  for (int k = 0; k < count; ++k) {
    std::vector<bool> ink;
    bool any = false;
    for (int r = 0; r < 11; ++r) {
      for (int col = 0; col < 4; ++col) {
        // On screen the title font is colour 30, not the sheet's ink colour 9.
        const bool on = screen[(y + r) * kWidth + x + 4 * k + col] == 30;
        ink.push_back(on);
        any = any || on;
      }
    }
    text += any ? CharacterOfId(GlyphId(ink)) : ' ';
  }
  return text;
}

std::string CloseArticle() {
  return "wait 500\nkey Esc\nwait 1500\n";
}

std::string CloseInfoScreen() {
  // A key ends the info screen at the end of a pass of its words; in the menu it does nothing.
  return "wait 500\nkey x\nwait 15000\n";
}

std::string EndGame() {
  // Esc during the serve ends the game once the ball is served and lost.
  return "wait 500\nkey Esc\nwait 100\nclick 150 100\nwait 2000\n";
}

size_t PageTurns(const WaitRecorder& recorder) {
  // The division drops a turn still under way: 433 waits count as 0 turns, 868 as 2.
  return recorder.menu_page_turn_waits / 434;
}

// The current backend must be saved before this one is installed, or each call would be passed
// back to the recorder itself.
WaitRecorder::WaitRecorder() : inner_(machine::CurrentBackend()) {
  machine::SetBackend(this);
}

WaitRecorder::~WaitRecorder() {
  machine::SetBackend(&inner_);
}

void WaitRecorder::Poll(machine::PollKind kind) {
  if (on_poll) on_poll();
  inner_.Poll(kind);
}

void WaitRecorder::Delay(uint32_t milliseconds) {
  waits.push_back(milliseconds);
  const std::string_view screen = ActiveScreen();
  // Counted before the hook runs, so a hook that asks for the page turns already has this wait
  // included.
  if (milliseconds == 2 && (screen == "menu" || screen == "submenu")) ++menu_page_turn_waits;
  if (on_wait) on_wait(waits.size() - 1);
  inner_.Delay(milliseconds);
}

}  // namespace shell_test

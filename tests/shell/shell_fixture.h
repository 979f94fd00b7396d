// Small fixture issues for the shell's tests, and a way to watch the program's waits.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "machine/backend.h"

namespace shell_test {

// The layout sheet of the fixture issue. Every glyph cell is inked (colour 9) except rows 1 and
// 2, whose eight pixels spell the cell's id in binary (bit 4r' + col, r' = row - 1): main cell i
// has id i, further cell i id 100 + i.
constexpr uint8_t kGlyphInk = 9;
// Pointer pixel (c, r), both 1..8: 10c + r, transparent on the diagonal.
uint8_t SheetPointerPixel(int c, int r);
constexpr uint8_t kMarkerOnColour = 40;   // + row 0..2
constexpr uint8_t kMarkerOffColour = 45;  // + row 0..2
// Header row n (0..40) is 100 + n, footer row n (0..46) 150 + n.
constexpr uint8_t kHeaderColour = 100;
constexpr uint8_t kFooterColour = 150;
// Page k: thumbnail pixel (x, y) 33 + (x + y + k) % 28, title band row j 64 + 8k + j % 8, item
// band row j 160 + 6k + j % 6; palette entry n is ((n + k) & 63, 2n & 63, k).
uint8_t ThumbnailPixel(int k, int x, int y);
uint8_t TitleBandPixel(int k, int j);
uint8_t ItemBandPixel(int k, int j);
uint8_t PagePaletteByte(int k, int entry, int component);

std::vector<uint8_t> LayoutSheetPixels();
std::vector<uint8_t> PagePixels(int k);

// Writes a fixture issue (pics/layout0.s13 and pics/seite1..6.s13, except the pages in missing)
// into a fresh directory below the test's temporary directory.
std::filesystem::path MakeFixtureIssue(const std::string& name, std::set<int> missing = {});

// The id a glyph cell of the fixture spells, read from 44 cell pixels (row by row) as drawn:
// true where the pixel is ink.
int GlyphId(const std::vector<bool>& ink);
// The character of a fixture glyph id (0 for an empty cell), code page 437.
char CharacterOfId(int id);

// Reads back text drawn with the title font on the screen of the fixture issue: the cells from
// the first at (x, y), count cells.
std::string ReadScreenText(const uint8_t* screen, int x, int y, int count);

// Script input that ends an opened article, the info screen or a game when that screen is built
// into the program, and lets its time pass; without the screen the shell skips the call and
// the input is left out, so that a test expects the same of the shell either way.
std::string CloseArticle();
std::string CloseInfoScreen();
std::string EndGame();

// Passes everything to the backend that was running when it was installed, and counts the
// program's waits; hooks see the machine at each wait, before the time passes, and at each poll.
class WaitRecorder final : public machine::Backend {
 public:
  WaitRecorder();
  ~WaitRecorder() override;

  void Poll(machine::PollKind kind) override;
  void Delay(uint32_t milliseconds) override;
  uint64_t NowNs() const override { return inner_.NowNs(); }
  machine::TimeOfDay Clock() const override { return inner_.Clock(); }

  std::vector<uint32_t> waits;      // every Delay, in order
  size_t menu_page_turn_waits = 0;  // the 2 ms waits made while a menu screen is active
  std::function<void(size_t wait_index)> on_wait;
  std::function<void()> on_poll;

 private:
  machine::Backend& inner_;
};

// Page turns seen by a recorder: each one makes 434 waits of 2 ms on a menu screen.
size_t PageTurns(const WaitRecorder& recorder);

}  // namespace shell_test

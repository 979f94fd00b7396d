#include "reader/reader_screen.h"

#include <cstring>

#include "machine/files.h"
#include "machine/heap.h"
#include "machine/vga.h"
#include "reader/reader_state.h"
#include "reader/reader_vga.h"

namespace {

constexpr uint8_t kLabelWithPicture = 10;
constexpr uint8_t kLabelWithoutPicture = 9;
constexpr uint16_t kLabelRow = 438;
// The title starts at byte column 21; 59 characters reach the last column, 79.
constexpr uint8_t kTitleColumn = 20;
constexpr size_t kTitleMaxCharacters = 59;

}  // namespace

void LoadReaderFont() {
  ReaderFont = machine::HeapTake(kReaderFontBytes);
  // Cleared whatever the heap gives, so that a font that cannot be read draws no ink at all.
  std::memset(ReaderFont, 0, kReaderFontBytes);
  machine::DosFile file;
  machine::FileOpen(file, ".\\data\\uview1.fnt");
  machine::FileRead(file, ReaderFont, 3072);
  machine::FileClose(file);
}

void DrawLabel(uint8_t x, uint16_t y, uint8_t colour, std::string_view text) {
  for (uint8_t plane = 0; plane < 4; ++plane) {
    if (!(colour & (1u << plane))) continue;
    SetPlaneWriteMask(static_cast<uint8_t>(1u << plane));
    SetPlaneReadSelect(plane);
    for (size_t j = 1; j <= text.size(); ++j) {
      const uint8_t* glyph = ReaderFont + kGlyphRows * static_cast<uint8_t>(text[j - 1]);
      for (uint32_t r = 0; r < kGlyphRows; ++r) {
        uint32_t offset = (y + 10 + r) * kPlaneRowBytes + x + j;
        machine::PokeVideo(offset, machine::PeekVideo(offset) | glyph[r]);
      }
    }
  }
}

void ShowReaderScreen() {
  machine::SetVideoMode(machine::kMode12h);
  LoadPlanarPicture(".\\pics\\layout1.new");
  for (uint8_t b = 1; b <= kPictureButtonCount; ++b) {
    char digit = static_cast<char>('0' + b);
    uint8_t colour = PictureButtons[b - 1] == kNoPicture ? kLabelWithoutPicture : kLabelWithPicture;
    DrawLabel(static_cast<uint8_t>(2 * b - 1), kLabelRow, colour, std::string_view(&digit, 1));
  }
  if (!ReaderTitle.empty()) {
    std::string_view title = std::string_view(ReaderTitle).substr(0, kTitleMaxCharacters);
    // Three layers, each a row higher: colour 14 on top, 11 and 13 showing below it.
    DrawLabel(kTitleColumn, 396, 13, title);
    DrawLabel(kTitleColumn, 395, 11, title);
    DrawLabel(kTitleColumn, 394, 14, title);
  }
}

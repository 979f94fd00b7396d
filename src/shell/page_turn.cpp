#include "shell/page_turn.h"

#include <algorithm>

#include <cstring>

#include "machine/clock.h"
#include "machine/vga.h"
#include "machine/vga_ports.h"
#include "screen/mouse.h"
#include "screen/pointer.h"
#include "screen/screen_services.h"
#include "shell/catalogue.h"
#include "shell/glyphs.h"
#include "shell/selection_frame.h"
#include "shell/shell_buffers.h"
#include "shell/shell_state.h"

namespace {

constexpr int kPageAreaTop = 40;  // screen row of BackBuffer row 0
constexpr int kMarkerRow = 36;
constexpr int kThumbnailX = 105;
constexpr int kRightBandX = 215;
constexpr int kBandPitch = 16;  // rows from one title band to the next
constexpr uint16_t kWipeStepMs = 2;

void Pixel(int x, int y, uint8_t colour) {
  DrawTarget::Screen().Put(PixelOffset(x, y), colour);
}

void DrawMarker(const uint8_t* marker, int place) {
  for (int n = 0; n < kMarkerRows; ++n) {
    machine::PokeVideoBlock(PixelOffset(107 + kMarkerWidth * place, kMarkerRow + n),
                            marker + 1 + kMarkerWidth * n, kMarkerWidth);
  }
}

// The left-starting front darkens the pixels with x + y odd, the right-starting one the others;
// rows 41 to 150 end up black.
void CloseWipe() {
  for (int i = 2; i <= 434; i += 2) {
    for (int j = 1; j <= 110; ++j) {
      const int d = i - j;
      if (d >= 1 && d <= 320) {
        Pixel(d - 1, kPageAreaTop + j, 0);
        Pixel(320 - d, kPageAreaTop + j, 0);
      }
    }
    machine::Delay(kWipeStepMs);
  }
}

void OpenWipe() {
  for (int i = 433; i >= 1; i -= 2) {
    for (int j = 1; j <= 112; ++j) {
      const int d = i - j;
      if (d >= 1 && d <= 320) {
        Pixel(d - 1, kPageAreaTop - 1 + j, BackBuffer[PixelOffset(d - 1, j - 1)]);
        Pixel(320 - d, kPageAreaTop - 1 + j, BackBuffer[PixelOffset(320 - d, j - 1)]);
      }
    }
    machine::Delay(kWipeStepMs);
  }
}

void ComposePageArea(uint8_t page) {
  std::memset(BackBuffer, 0, kScreenPixels);
  const uint8_t* thumbnail = Thumbnails[page];
  for (int n = 0; n < kThumbnailRows; ++n) {
    std::memcpy(BackBuffer + PixelOffset(kThumbnailX, n), thumbnail + kThumbnailWidth * n,
                kThumbnailWidth);
  }
  const uint8_t* band = TitleBands + (page - 1) * kTitleBandBytes;
  for (int r = 0; r < 7; ++r) {
    for (int j = 0; j < kBandRows; ++j) {
      CopyLongs(band + kTitleBandWidth * j, BackBuffer + PixelOffset(0, kBandPitch * r + j),
                kTitleBandWidth);
      CopyLongs(band + kTitleBandWidth * j,
                BackBuffer + PixelOffset(kRightBandX, kBandPitch * r + j), kTitleBandWidth);
    }
  }
  for (int i = 1; i <= 7; ++i) {
    DrawTitleInBand(CatalogueTitle(page, i - 1), TitleColumn::kLeft, i,
                    DrawTarget::Image(BackBuffer));
  }
  for (int i = 1; i <= 7; ++i) {
    DrawTitleInBand(CatalogueTitle(page, i + 6), TitleColumn::kRight, i,
                    DrawTarget::Image(BackBuffer));
  }
}

void SetDacEntry(uint8_t entry, uint8_t red, uint8_t green, uint8_t blue) {
  const uint8_t levels[3] = {red, green, blue};
  machine::SetDacEntries(entry, 1, levels);
}

}  // namespace

void DrawTitleInBand(std::string_view title, TitleColumn column, int row, DrawTarget target) {
  // On 16-bit unsigned numbers, as the centring has always been computed: the middle drifts right
  // as titles get shorter, and only titles up to 23 characters stay inside the band. A longer
  // title starts where one of 23 does and is cut where the band ends, so that it never runs
  // into the other column or off the screen.
  constexpr size_t kCentredCharacters = 23;
  const auto length = static_cast<uint16_t>(std::min(title.size(), kCentredCharacters));
  const auto off =
      static_cast<uint16_t>(5 * static_cast<uint16_t>(static_cast<uint16_t>(25 - length) / 2));
  const int band_x = column == TitleColumn::kLeft ? 0 : kRightBandX;
  const int first_cell_x =
      column == TitleColumn::kLeft ? static_cast<uint16_t>(off - 2) : 213 + off;
  const auto cells = static_cast<size_t>((band_x + kTitleBandWidth - first_cell_x) / kGlyphWidth);
  DrawTextOver(title.substr(0, cells), target, TextOrigin(first_cell_x, 3 + kBandPitch * (row - 1)),
               GlyphStore);
}

void TurnToPage(uint8_t page) {
  if (page < 1 || page > 6) return;
  RestorePointerBackground(PointerX, PointerY);
  CopyLongsToScreen(HeaderStrip, 0, kHeaderStripBytes);
  CopyLongsToScreen(FooterStrip, PixelOffset(0, kFooterTop), kFooterStripBytes);
  for (int place = 1; place <= 6; ++place) DrawMarker(PageMarkerOff, place);
  DrawMarker(PageMarkerOn, page);

  CloseWipe();
  SetPalette(PagePalettes[page]);
  SetDacEntry(44, 0, 63, 63);
  SetDacEntry(43, 0, 0, 48);
  ComposePageArea(page);
  OpenWipe();

  CycleFrame(MenuSelection, FrameMenu::kMain);
  SavePointerBackground(PointerX, PointerY);
  DrawPointer(PointerX, PointerY, 0);
}

void ReturnToMenu() {
  machine::SetVideoMode(machine::kMode13h);
  SavePointerBackground(PointerX, PointerY);
  SetPalette(PagePalettes[CurrentPage]);
  TurnToPage(CurrentPage);
  MouseSetRanges(1, 1, 312, 192);
}

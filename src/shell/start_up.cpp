/*
 * Takes the heap blocks, then uses BackBuffer as a workbench: the layout sheet is loaded there and
 * cut up, and after it each page's picture is loaded over it and cut into bands and a thumbnail.
 * The sheet's pieces must therefore be cut before the first LoadPage. The shared state is set
 * before TurnToPage, which draws page 1 from it and from the blocks. LoadCatalogue has to run
 * earlier, since the page's titles come from the catalogue.
 */
#include "shell/start_up.h"

#include <cstring>
#include <string>

#include "machine/files.h"
#include "machine/heap.h"
#include "machine/vga.h"
#include "screen/mouse.h"
#include "screen/pointer.h"
#include "screen/screen_services.h"
#include "shell/draw_target.h"
#include "shell/glyphs.h"
#include "shell/page_turn.h"
#include "shell/shell_buffers.h"
#include "shell/shell_state.h"

namespace {

// The header's 41 rows fill sheet rows 36 to 76, so the footer's 47 follow directly, in rows 77 to
// 123.
constexpr int kHeaderSheetRow = 36;
constexpr int kFooterSheetRow = 77;
constexpr int kMarkerSheetRow = 32;
constexpr int kMarkerOnSheetX = 0;
constexpr int kMarkerOffSheetX = 13;
constexpr int kTitleBandSheetX = 111;
constexpr int kItemBandSheetX = 215;
constexpr int kGreyRampEntries = 32;

void TakeBuffers() {
  BackBuffer = machine::HeapTake(kBackBufferBytes);
  HeaderStrip = machine::HeapTake(kHeaderStripBytes);
  FooterStrip = machine::HeapTake(kFooterStripBytes);
  TitleBands = machine::HeapTake(kTitleBandsBytes);
  ItemBands = machine::HeapTake(kItemBandsBytes);
  PageMarkerOn = machine::HeapTake(kPageMarkerBytes);
  PageMarkerOff = machine::HeapTake(kPageMarkerBytes);
  GlyphStore = machine::HeapTake(kGlyphStoreBytes);
  for (int k = 1; k <= 6; ++k) Thumbnails[k] = machine::HeapTake(kThumbnailBytes);
}

// The sheet's pointer is stored column by column: its column c is sheet column 200 + c.
void CutPointer() {
  for (int c = 1; c <= kPointerSide; ++c) {
    for (int r = 1; r <= kPointerSide; ++r) {
      PointerImages[0][kPointerSide * (c - 1) + (r - 1)] = BackBuffer[PixelOffset(200 + c, r - 1)];
    }
  }
}

// Byte 0 of a marker block is left unwritten: the 3 x 13 pixels go to bytes 1 to 39, where
// DrawMarker reads them.
void CutMarkers() {
  for (int n = 0; n < kMarkerRows; ++n) {
    std::memcpy(PageMarkerOff + 1 + kMarkerWidth * n,
                BackBuffer + PixelOffset(kMarkerOffSheetX, kMarkerSheetRow + n), kMarkerWidth);
  }
  for (int n = 0; n < kMarkerRows; ++n) {
    std::memcpy(PageMarkerOn + 1 + kMarkerWidth * n,
                BackBuffer + PixelOffset(kMarkerOnSheetX, kMarkerSheetRow + n), kMarkerWidth);
  }
}

// Entries 0 to 31 of every page carry the same greys, among them the title font's colours.
void WriteGreyRamp(uint8_t* palette) {
  // Levels rise by two, so entry 31 gets 62, still inside the DAC's range of 0 to 63.
  for (int i = 0; i < kGreyRampEntries; ++i) {
    palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = static_cast<uint8_t>(2 * i);
  }
}

void LoadPage(int k) {
  machine::DosFile file;
  machine::FileOpen(file, ".\\pics\\seite" + std::to_string(k) + ".s13");
  machine::FileRead(file, PagePalettes[k], kPaletteBytes);
  machine::FileSeek(file, kS13PixelOffset);
  machine::FileRead(file, BackBuffer, kScreenPixels);
  machine::FileClose(file);
  // The ramp has to follow the palette read, which would overwrite it.
  WriteGreyRamp(PagePalettes[k]);
  for (int n = 0; n < kBandRows; ++n) {
    // For page 3, row 2 goes to byte 2 x 1560 + 2 x 104 = 3328 of TitleBands.
    std::memcpy(TitleBands + (k - 1) * kTitleBandBytes + kTitleBandWidth * n,
                BackBuffer + PixelOffset(kTitleBandSheetX, n), kTitleBandWidth);
    std::memcpy(ItemBands + (k - 1) * kItemBandBytes + kItemBandWidth * n,
                BackBuffer + PixelOffset(kItemBandSheetX, n), kItemBandWidth);
  }
  for (int n = 0; n < kThumbnailRows; ++n) {
    std::memcpy(Thumbnails[k] + kThumbnailWidth * n, BackBuffer + PixelOffset(0, n),
                kThumbnailWidth);
  }
}

}  // namespace

void StartUp() {
  machine::SetVideoMode(machine::kMode13h);
  TakeBuffers();
  LoadS13Pixels(".\\pics\\layout0.s13", BackBuffer, static_cast<uint16_t>(kScreenPixels));
  BuildGlyphStore();
  CutPointer();
  CopyLongs(BackBuffer + PixelOffset(0, kHeaderSheetRow), HeaderStrip, kHeaderStripBytes);
  CopyLongs(BackBuffer + PixelOffset(0, kFooterSheetRow), FooterStrip, kFooterStripBytes);
  CutMarkers();
  for (int k = 1; k <= 6; ++k) LoadPage(k);
  QuitRequested = 0;

  MouseReset();
  MouseHide();  // the 320x200 screens draw their own pointer
  // The range keeps the whole 8x8 pointer on the screen.
  MouseSetRanges(1, 1, 312, 192);
  MouseSetPosition(160, 100);
  PointerX = 160;
  PointerY = 100;

  // Set before TurnToPage, whose closing CycleFrame reads it: row 1 puts the frame's top at screen
  // row 41, while 0 would put it at 25, inside the header.
  MenuSelection = 1;
  CurrentPage = 1;
  TurnToPage(1);
}

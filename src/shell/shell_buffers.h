// The fourteen heap blocks the menus are drawn from, and the six page palettes. All of them are
// filled at start-up and, the BackBuffer apart, only read afterwards.
#pragma once
#include <cstdint>

constexpr uint32_t kBackBufferBytes = 64001;
constexpr uint32_t kHeaderStripBytes = 13120;  // 41 rows of 320
constexpr uint32_t kFooterStripBytes = 15040;  // 47 rows of 320
constexpr uint32_t kTitleBandBytes = 1560;     // 15 rows of 104, one page
constexpr uint32_t kTitleBandsBytes = 6 * kTitleBandBytes;
constexpr uint32_t kItemBandBytes = 1455;  // 15 rows of 97, one page
constexpr uint32_t kItemBandsBytes = 6 * kItemBandBytes;
constexpr uint32_t kPageMarkerBytes = 43;  // 3 rows of 13 from byte 1
constexpr uint32_t kGlyphStoreBytes = 64001;
constexpr uint32_t kThumbnailBytes = 12210;  // 111 rows of 110

constexpr int kHeaderRows = 41;
constexpr int kFooterTop = 153;  // screen row of the footer's first row
constexpr int kTitleBandWidth = 104;
constexpr int kItemBandWidth = 97;
constexpr int kBandRows = 15;
constexpr int kMarkerWidth = 13;
constexpr int kMarkerRows = 3;
constexpr int kThumbnailWidth = 110;
constexpr int kThumbnailRows = 111;

// The 320x200 work image (64000 bytes used), lent to the game and the info screen.
extern uint8_t* BackBuffer;
extern uint8_t* HeaderStrip;
extern uint8_t* FooterStrip;
extern uint8_t* TitleBands;  // page k at byte (k - 1) x 1560
extern uint8_t* ItemBands;   // page k at byte (k - 1) x 1455
extern uint8_t* PageMarkerOn;
extern uint8_t* PageMarkerOff;
extern uint8_t* GlyphStore;
extern uint8_t* Thumbnails[7];  // 1..6

constexpr uint32_t kPagePaletteSlotBytes = 769;
// Slots 1..6 (slot 0 unused): the page's palette, entries 0 to 31 replaced by the grey ramp.
extern uint8_t PagePalettes[7][kPagePaletteSlotBytes];

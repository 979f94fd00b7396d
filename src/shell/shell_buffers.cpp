/*
 * Defines the shared block pointers, null until TakeBuffers fills them; Thumbnails[0] never gets a
 * block.
 */
#include "shell/shell_buffers.h"

uint8_t* BackBuffer;
uint8_t* HeaderStrip;
uint8_t* FooterStrip;
uint8_t* TitleBands;
uint8_t* ItemBands;
uint8_t* PageMarkerOn;
uint8_t* PageMarkerOff;
uint8_t* GlyphStore;
uint8_t* Thumbnails[7];

uint8_t PagePalettes[7][kPagePaletteSlotBytes];

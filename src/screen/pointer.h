// The 8x8 software mouse pointer of the 320x200 screens, drawn straight into the frame buffer
// over a saved copy of the pixels beneath it.
#pragma once
#include <cstdint>

constexpr int kPointerSide = 8;
constexpr int kPointerPixels = kPointerSide * kPointerSide;

// Two image slots, column by column: pixel (c, r), both 1..8, is byte 8 (c - 1) + (r - 1).
// Colour 0 is transparent. Only slot 0 is ever filled.
extern uint8_t PointerImages[2][kPointerPixels];
// The 64 screen pixels under the pointer as last saved, in the same column-by-column order.
extern uint8_t PointerBackground[kPointerPixels];

// The pointer box of (x, y) is columns x..x+7 and rows y-1..y+6. Pixels of the box that fall
// outside the 64000 bytes of the screen are neither read (they save as 0) nor written.
void SavePointerBackground(int16_t x, int16_t y);
void RestorePointerBackground(int16_t x, int16_t y);
// Writes the non-zero pixels of image slot (0 or 1; any other slot draws nothing).
void DrawPointer(int16_t x, int16_t y, uint8_t slot);

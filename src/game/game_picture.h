// The game picture (spiel.s13's pixels in the BackBuffer) and the block copy that draws every
// rectangle of the game from it onto the screen.
#pragma once
#include <cstdint>

constexpr uint32_t kGameScreenBytes = 64000;
constexpr uint16_t kGameRow = 320;

// The game picture: 320x200 pixels in the layout of the mode-13h screen. Set by PlayGame.
extern const uint8_t* GamePicture;

// The flat offset of (x, y) on the screen or in the game picture.
constexpr uint16_t GameOffset(uint16_t x, uint16_t y) {
  return static_cast<uint16_t>(y * kGameRow + x);
}

// Every pixel access of the game goes through these: a ball that has strayed off the screen must
// neither read nor write beyond the 64000 bytes of the screen or the picture. Outside, a read
// gives colour 0 (solid to the probes) and a write is dropped.
uint8_t ReadScreenPixel(int32_t offset);
void WriteScreenPixel(int32_t offset, uint8_t colour);
uint8_t ReadPicturePixel(int32_t offset);

// For i = 0 to rows - 1: width bytes of the game picture from src + 320 i to the screen at
// dest + 320 i.
void CopyBlock(uint16_t dest, uint16_t src, uint16_t width, uint16_t rows);

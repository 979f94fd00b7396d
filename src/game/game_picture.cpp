/*
 * Guards pixel access to the screen and the game picture, and builds the block copy on those
 * guarded calls.
 */
#include "game/game_picture.h"

#include "machine/vga.h"

const uint8_t* GamePicture = nullptr;

namespace {

bool OnScreen(int32_t offset) {
  return offset >= 0 && offset < int32_t{kGameScreenBytes};
}

}  // namespace

uint8_t ReadScreenPixel(int32_t offset) {
  return OnScreen(offset) ? machine::PeekVideo(static_cast<uint32_t>(offset)) : 0;
}

void WriteScreenPixel(int32_t offset, uint8_t colour) {
  if (OnScreen(offset)) machine::PokeVideo(static_cast<uint32_t>(offset), colour);
}

// Also gives 0 while no game picture is set.
uint8_t ReadPicturePixel(int32_t offset) {
  return OnScreen(offset) && GamePicture ? GamePicture[offset] : 0;
}

void CopyBlock(uint16_t dest, uint16_t src, uint16_t width, uint16_t rows) {
  // Offsets are 32-bit, so a block running past the last row is dropped there instead of wrapping
  // to the top.
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t to = dest + kGameRow * i;
    const int32_t from = src + kGameRow * i;
    for (int32_t l = 0; l < width; ++l) WriteScreenPixel(to + l, ReadPicturePixel(from + l));
  }
}

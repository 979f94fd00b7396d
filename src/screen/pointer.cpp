/*
 * Shows a software pointer by saving the pixels under its box, drawing the non-zero image pixels
 * and later putting the saved ones back. There is a single background buffer, so the save must
 * precede the draw, and the restore needs the same x and y as the save.
 */
#include "screen/pointer.h"

#include "machine/vga.h"
#include "screen/screen_services.h"

uint8_t PointerImages[2][kPointerPixels];
uint8_t PointerBackground[kPointerPixels];

namespace {

// Frame-buffer offset of pointer pixel (c, r) of the box of (x, y); negative or at least 64000
// when that pixel lies off the screen.
int32_t BoxOffset(int16_t x, int16_t y, int c, int r) {
  // With x = 10 and y = 20, pixel (1, 1) gives (20 - 2 + 1) * 320 + (10 - 1 + 1) = 6090.
  return (int32_t{y} - 2 + r) * static_cast<int32_t>(kScreenWidth) + (int32_t{x} - 1 + c);
}

// Tests the linear offset alone, so a box crossing the right edge continues on the next row: x =
// 316, c = 5 is column 320, which is column 0 one row down.
bool OnScreen(int32_t offset) {
  return offset >= 0 && offset < static_cast<int32_t>(kScreenPixels);
}

int SlotByte(int c, int r) {
  return kPointerSide * (c - 1) + (r - 1);
}

}  // namespace

void SavePointerBackground(int16_t x, int16_t y) {
  for (int c = 1; c <= kPointerSide; ++c) {
    for (int r = 1; r <= kPointerSide; ++r) {
      const int32_t offset = BoxOffset(x, y, c, r);
      PointerBackground[SlotByte(c, r)] =
          OnScreen(offset) ? machine::PeekVideo(static_cast<uint32_t>(offset)) : 0;
    }
  }
}

void RestorePointerBackground(int16_t x, int16_t y) {
  for (int c = 1; c <= kPointerSide; ++c) {
    for (int r = 1; r <= kPointerSide; ++r) {
      const int32_t offset = BoxOffset(x, y, c, r);
      if (OnScreen(offset)) {
        machine::PokeVideo(static_cast<uint32_t>(offset), PointerBackground[SlotByte(c, r)]);
      }
    }
  }
}

void DrawPointer(int16_t x, int16_t y, uint8_t slot) {
  if (slot > 1) return;
  for (int c = 1; c <= kPointerSide; ++c) {
    for (int r = 1; r <= kPointerSide; ++r) {
      const uint8_t pixel = PointerImages[slot][SlotByte(c, r)];
      const int32_t offset = BoxOffset(x, y, c, r);
      if (pixel != 0 && OnScreen(offset)) {
        machine::PokeVideo(static_cast<uint32_t>(offset), pixel);
      }
    }
  }
}

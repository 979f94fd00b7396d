// Where the shell's 320-pixel-wide drawing goes: the mode-13h screen or a 320x200 heap image.
// Either way only the 64000 bytes of the image can be written; offsets outside them are dropped.
#pragma once
#include <cstdint>

struct DrawTarget {
  uint8_t* image = nullptr;  // nullptr: the screen

  static DrawTarget Screen() { return DrawTarget{}; }
  static DrawTarget Image(uint8_t* pixels) { return DrawTarget{pixels}; }

  void Put(int32_t offset, uint8_t colour) const;
  // A run of pixels from an offset on, as that many Puts in order would leave it (the part
  // outside the image dropped), written in one go; and the run as it is (0 outside the image).
  void PutRun(int32_t offset, const uint8_t* pixels, int32_t count) const;
  void GetRun(int32_t offset, uint8_t* pixels, int32_t count) const;
};

// The offset of pixel (x, y) in a 320-pixel-wide image; negative left of (0, 0).
constexpr int32_t PixelOffset(int32_t x, int32_t y) {
  return y * 320 + x;
}

// The adapter registers the reader programs, each a write to its index and data ports.
#pragma once
#include <cstdint>

constexpr uint32_t kPlaneRowBytes = 80;  // mode 12h: 8 pixels a byte, 640 pixels a row

// Frame-buffer writes reach only the planes whose bits are set; the adapter keeps 4 bits.
void SetPlaneWriteMask(uint8_t mask);
// Frame-buffer reads return this plane (0 to 3).
void SetPlaneReadSelect(uint8_t plane);
// 0 shows every pixel as colour entry 0; FFh shows the picture.
void SetPixelMask(uint8_t mask);

// Screens as 8-bit indexed PNG files.
#pragma once
#include <cstdint>
#include <vector>

#include "machine/display.h"

namespace machine {

// The image's pixels as palette indices, the DAC's 256 entries scaled from 6 to 8 bits
// (v * 255 / 63, rounded) as the palette. The same image always gives the same bytes.
std::vector<uint8_t> EncodePng(const DisplayImage& image);

}  // namespace machine

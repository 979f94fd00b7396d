// Screens as 8-bit indexed PNG files, written without a compression library: the image data
// goes into the zlib stream as stored (uncompressed) blocks. The web build has no libpng; its
// screenshots are the same pictures as the desktop's, only larger.
#pragma once
#include <cstdint>
#include <vector>

#include "machine/display.h"

namespace web {

// The image's pixels as palette indices, the DAC's 256 entries scaled from 6 to 8 bits
// (v * 255 / 63, rounded) as the palette.
std::vector<uint8_t> EncodeStoredPng(const machine::DisplayImage& image);

}  // namespace web

// The PNG writer on zlib alone (png_writer_zlib.cpp), for builds without libpng.
#pragma once
#include <cstdint>
#include <vector>

#include "machine/display.h"

namespace machine {

// The same bytes as EncodePng through libpng (png_writer.h).
std::vector<uint8_t> EncodePngThroughZlib(const DisplayImage& image);

}  // namespace machine

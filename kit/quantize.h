// Reduction of a true-colour image to a palette of at most 256 (or fewer) colours.
#pragma once
#include <span>
#include <string>

#include "kit/formats.h"

namespace kit {

// Alpha is ignored: the magazine's pictures have no transparency.
bool QuantizeRgba(int width, int height, std::span<const uint8_t> rgba, int max_colours,
                  bool dither, IndexedImage& out, std::string& error);

}  // namespace kit

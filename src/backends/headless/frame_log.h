// The log of the frames a run showed: one line a frame, its number, the machine time it began
// and a hash of what it showed. Two runs that show the same log showed the same screens at the
// same times; the golden tours keep such logs in the repository.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "machine/display.h"

namespace headless {

struct FrameLine {
  uint64_t number = 0;    // from 0, in the order shown
  uint64_t start_us = 0;  // machine time the frame began, in microseconds
  std::string hash;       // FrameHash of the image
};

// 16 hexadecimal digits: the first 64 bits of the SHA-256 of the size, the pixels and the DAC.
std::string FrameHash(const machine::DisplayImage& image);

// "NUMBER SECONDS HASH", the seconds with six decimals, without a line end.
std::string FormatFrameLine(const FrameLine& line);
// The line as FormatFrameLine writes it; nothing for a blank line, a comment or a mistake.
std::optional<FrameLine> ParseFrameLine(std::string_view text);

}  // namespace headless

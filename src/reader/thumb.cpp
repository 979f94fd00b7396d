#include <cmath>

#include "machine/vga.h"
#include "reader/reader_screen.h"
#include "reader/reader_state.h"
#include "reader/reader_vga.h"

namespace {

constexpr uint32_t kTrackRows = 300;
constexpr uint32_t kThumbFirstByte = 71;
constexpr uint32_t kThumbLastByte = 75;

// 300 / last_line rounded to 40 significant bits, to nearest with ties away from zero: the
// precision of the real type the scroll arithmetic has always used, which places the thumb one
// row higher at some positions than exact arithmetic would.
double RoundedScale(uint32_t last_line) {
  constexpr uint64_t kLow = uint64_t{1} << 39;
  uint64_t numerator = kTrackRows;
  int shift = 0;
  // Doubling from below 2^39 * last_line stops below 2^40 * last_line: a 40-bit quotient.
  while (numerator < kLow * last_line) {
    numerator <<= 1;
    ++shift;
  }
  uint64_t mantissa = (2 * numerator + last_line) / (2 * uint64_t{last_line});
  return std::ldexp(static_cast<double>(mantissa), -shift);
}

void FillThumbRow(uint32_t row, uint8_t value) {
  for (uint32_t b = kThumbFirstByte; b <= kThumbLastByte; ++b) {
    machine::PokeVideo(row * kPlaneRowBytes + b, value);
  }
}

}  // namespace

void ComputeThumb() {
  if (LastLine == 0) {
    ThumbHeight = kTrackRows;
    ThumbScale = 0;
    return;
  }
  uint32_t height = 1 + 23 * kTrackRows / LastLine;
  ThumbHeight = static_cast<uint16_t>(height > kTrackRows ? kTrackRows : height);
  ThumbScale = RoundedScale(LastLine);
}

void UpdateThumb() {
  SetPlaneWriteMask(4);
  uint16_t old_top = ThumbTop;
  double offset = std::trunc((BottomLine - 23) * ThumbScale);
  ThumbTop = static_cast<uint16_t>(46 + static_cast<int64_t>(offset));
  // Each row of the old thumb is cleared before the new row is set, in the order that never
  // clears a row of the new thumb after setting it.
  auto move_row = [old_top](uint32_t i) {
    FillThumbRow(old_top + i, 0);
    FillThumbRow(ThumbTop + i, 0xFF);
  };
  if (old_top > ThumbTop) {
    for (uint32_t i = 1; i <= ThumbHeight; ++i) move_row(i);
  } else {
    for (uint32_t i = ThumbHeight; i >= 1; --i) move_row(i);
  }
}

/*
 * Finds the changed rectangle by comparing whole rows from the top and the bottom, then narrowing
 * the columns within the rows that remain. Different sizes or colours skip the comparison.
 */
#include "backends/web/changed_area.h"

#include <algorithm>
#include <cstring>

namespace web {

Area ChangedArea(const machine::DisplayImage& before, const machine::DisplayImage& after) {
  const Area whole{0, 0, after.width, after.height};
  if (before.width != after.width || before.height != after.height ||
      before.pixels.size() != after.pixels.size() || before.dac != after.dac) {
    return whole;
  }
  const auto row = [&](const machine::DisplayImage& image, int y) {
    return image.pixels.data() + static_cast<size_t>(y) * image.width;
  };
  int top = 0;
  while (top < after.height && std::memcmp(row(before, top), row(after, top), after.width) == 0) {
    ++top;
  }
  if (top == after.height) return {};
  // Needs no bound: row top is known to differ, so the loop stops there at the latest.
  int bottom = after.height - 1;
  while (std::memcmp(row(before, bottom), row(after, bottom), after.width) == 0) --bottom;
  // Start values beyond both edges let the first difference set them. Later rows are searched only
  // outside the columns already covered.
  int left = after.width, right = -1;
  for (int y = top; y <= bottom; ++y) {
    const uint8_t* old_row = row(before, y);
    const uint8_t* new_row = row(after, y);
    for (int x = 0; x < left; ++x) {
      if (old_row[x] != new_row[x]) {
        left = x;
        break;
      }
    }
    for (int x = after.width - 1; x > right; --x) {
      if (old_row[x] != new_row[x]) {
        right = x;
        break;
      }
    }
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace web

// What the display shows differently since the last present: the rows of video memory written,
// each with its span, gathered into a few rectangles for the backend that presents.
#include <algorithm>

#include "machine/display.h"
#include "machine/vga.h"
#include "machine/vga_state.h"

namespace machine {

namespace vga {

namespace {

void MarkRow(Changes& changes, int row, int left, int right) {
  if (changes.right[row] == 0) {
    changes.left[row] = static_cast<uint16_t>(left);
    changes.right[row] = static_cast<uint16_t>(right);
  } else {
    changes.left[row] = std::min<uint16_t>(changes.left[row], static_cast<uint16_t>(left));
    changes.right[row] = std::max<uint16_t>(changes.right[row], static_cast<uint16_t>(right));
  }
  changes.top = std::min(changes.top, row);
  changes.bottom = std::max(changes.bottom, row);
}

}  // namespace

void MarkVideoWrite(uint32_t offset, uint32_t count) {
  const State& adapter = Adapter();
  Changes& changes = Adapter().changes;
  if (changes.whole || count == 0) return;
  // Mode 13h: a byte is a pixel, 320 to a row; mode 12h: a byte is eight pixels, 80 to a row.
  const bool planar = adapter.mode == kMode12h;
  const uint32_t row_bytes = planar ? 80 : 320;
  const int pixels_per_byte = planar ? 8 : 1;
  const int width = static_cast<int>(row_bytes) * pixels_per_byte;
  const int first_row = static_cast<int>(offset / row_bytes);
  const int last_row = static_cast<int>((offset + count - 1) / row_bytes);
  const int first_x = static_cast<int>(offset % row_bytes) * pixels_per_byte;
  const int end_x = static_cast<int>((offset + count - 1) % row_bytes + 1) * pixels_per_byte;
  if (first_row == last_row) {
    MarkRow(changes, first_row, first_x, end_x);
    return;
  }
  MarkRow(changes, first_row, first_x, width);
  for (int row = first_row + 1; row < last_row; ++row) MarkRow(changes, row, 0, width);
  MarkRow(changes, last_row, 0, end_x);
}

}  // namespace vga

DisplayChange TakeDisplayChange() {
  vga::Changes& changes = vga::Adapter().changes;
  DisplayChange change;
  change.whole = changes.whole;
  if (!changes.whole) {
    // Rows in a run make one rectangle; when there are more runs than room, the last
    // rectangle grows over the rest.
    for (int row = changes.top; row <= changes.bottom; ++row) {
      if (changes.right[row] == 0) continue;
      const int left = changes.left[row], right = changes.right[row];
      ScreenRect* last = change.count > 0 ? &change.rects[change.count - 1] : nullptr;
      const bool continues = last && last->y + last->height == row;
      if (last && (continues || change.count == DisplayChange::kMaxRects)) {
        const int x0 = std::min(last->x, left);
        const int x1 = std::max(last->x + last->width, right);
        last->x = x0;
        last->width = x1 - x0;
        last->height = row + 1 - last->y;
      } else {
        change.rects[change.count++] = {left, row, right - left, 1};
      }
    }
  }
  for (int row = changes.top; row <= changes.bottom; ++row) changes.right[row] = 0;
  changes.whole = false;
  changes.top = vga::Changes::kRows;
  changes.bottom = -1;
  return change;
}

}  // namespace machine

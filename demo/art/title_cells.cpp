/*
 * Builds the cell list once, on the first call, and hands out the same vector afterwards.
 */
#include "title_cells.h"

#include <string_view>

namespace art {

const std::vector<TitleCell>& TitleCells() {
  static const std::vector<TitleCell> cells = [] {
    std::vector<TitleCell> out;
    const std::string_view main_order =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;:!?\"+-*/[]()><abcdefghijklmnopqrstuvwxyz";
    for (size_t i = 0; i < main_order.size(); ++i) {
      // The index sets the column: 'C', at index 2, is cut at x 4 + 4 * 2 = 12.
      out.push_back({static_cast<uint8_t>(main_order[i]), 4 + 4 * static_cast<int>(i), 19});
    }
    const uint8_t extra_order[] = {132, 148, 129, 142, 153, 154, 225, 39};
    for (int i = 0; i < 8; ++i) out.push_back({extra_order[i], 216 + 4 * i, 9});
    return out;
  }();
  return cells;
}

}  // namespace art

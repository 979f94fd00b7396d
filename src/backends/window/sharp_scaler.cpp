#include "backends/window/sharp_scaler.h"

#include <algorithm>

namespace window {

namespace {

// share/256 of a and the rest of b, each channel rounded; alpha stays full.
inline uint32_t Blend(uint32_t a, uint32_t b, uint32_t share) {
  const uint32_t rest = 256 - share;
  const uint32_t red_blue = ((a & 0xFF00FFu) * share + (b & 0xFF00FFu) * rest + 0x800080u) >> 8;
  const uint32_t green = ((a & 0x00FF00u) * share + (b & 0x00FF00u) * rest + 0x008000u) >> 8;
  return 0xFF000000u | (red_blue & 0xFF00FFu) | (green & 0x00FF00u);
}

}  // namespace

AxisTaps AreaTaps(int source_length, int output_length) {
  AxisTaps taps;
  taps.first.resize(output_length);
  taps.share.resize(output_length);
  const int64_t m = source_length, n = output_length;
  for (int64_t x = 0; x < n; ++x) {
    // Output pixel x covers [x * m, (x + 1) * m) in source pixels of n units each.
    const int64_t begin = x * m, end = begin + m;
    const int64_t first = std::min(begin / n, m - 1);
    const int64_t boundary = (first + 1) * n;
    int64_t share = 256;
    if (end > boundary && first + 1 < m) share = ((boundary - begin) * 256 + m / 2) / m;
    taps.first[x] = static_cast<uint16_t>(first);
    taps.share[x] = static_cast<uint16_t>(share);
  }
  return taps;
}

void SharpScaler::Configure(Size source, Size output) {
  if (source == source_ && output == output_) return;
  source_ = source;
  output_ = output;
  columns_ = AreaTaps(source.width, output.width);
  rows_ = AreaTaps(source.height, output.height);
}

Rect SharpScaler::OutputFor(Rect area) const {
  if (source_.width <= 0 || source_.height <= 0) return {};
  auto axis = [](int begin, int end, int source, int output, int& out_begin, int& out_end) {
    // The output pixels whose span reaches into [begin, end) of the source, one more each side
    // for the rounding of the shares.
    out_begin = static_cast<int>(static_cast<int64_t>(begin) * output / source) - 1;
    out_end = static_cast<int>((static_cast<int64_t>(end) * output + source - 1) / source) + 1;
    out_begin = std::clamp(out_begin, 0, output);
    out_end = std::clamp(out_end, 0, output);
  };
  Rect out;
  int x1, y1;
  axis(area.x, area.x + area.width, source_.width, output_.width, out.x, x1);
  axis(area.y, area.y + area.height, source_.height, output_.height, out.y, y1);
  out.width = x1 - out.x;
  out.height = y1 - out.y;
  return out;
}

void SharpScaler::ScaleRow(const uint32_t* source_row, int x0, int x1, uint32_t* row) const {
  const uint16_t* first = columns_.first.data();
  const uint16_t* share = columns_.share.data();
  for (int x = x0; x < x1; ++x) {
    const uint32_t* at = source_row + first[x];
    row[x - x0] = share[x] == 256 ? at[0] : Blend(at[0], at[1], share[x]);
  }
}

void SharpScaler::Scale(const uint32_t* source, int source_pitch, Rect area, uint8_t* destination,
                        int destination_pitch) {
  if (area.width <= 0 || area.height <= 0) return;
  const int x0 = area.x, x1 = area.x + area.width;
  // Rows scaled across are kept for this call only: the source changes between calls.
  int cached_row[2] = {-1, -1};
  auto scaled = [&](int source_row) -> const uint32_t* {
    for (int slot = 0; slot < 2; ++slot) {
      if (cached_row[slot] == source_row) return cache_[slot].data();
    }
    // Take the slot of the row further up (rows go downwards).
    const int slot = cached_row[0] < cached_row[1] ? 0 : 1;
    cache_[slot].resize(area.width);
    ScaleRow(source + static_cast<size_t>(source_row) * source_pitch, x0, x1, cache_[slot].data());
    cached_row[slot] = source_row;
    return cache_[slot].data();
  };
  for (int y = area.y; y < area.y + area.height; ++y) {
    auto* out =
        reinterpret_cast<uint32_t*>(destination + static_cast<size_t>(y) * destination_pitch) + x0;
    const int first = rows_.first[y];
    const uint32_t share = rows_.share[y];
    const uint32_t* upper = scaled(first);
    if (share == 256) {
      std::copy(upper, upper + area.width, out);
      continue;
    }
    const uint32_t* lower = scaled(first + 1);
    upper = scaled(first);  // still cached: two slots hold both
    for (int x = 0; x < area.width; ++x) out[x] = Blend(upper[x], lower[x], share);
  }
}

}  // namespace window

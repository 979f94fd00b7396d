// The screen scaled into the window sharply at any size: each window pixel takes the source
// pixels it covers in proportion to the area it covers of each (whole multiples of the screen
// followed by one smoothing step, done in one pass), so every source pixel covers the same area
// and only its edges are blended, over at most one window pixel. At a whole multiple it is plain
// pixel repetition.
#pragma once
#include <cstdint>
#include <vector>

#include "backends/window/view_geometry.h"

namespace window {

// One axis: for each output pixel the first source pixel it covers and that pixel's share of
// it in 256ths; the rest, if any, belongs to the next source pixel.
struct AxisTaps {
  std::vector<uint16_t> first;
  std::vector<uint16_t> share;
};
AxisTaps AreaTaps(int source_length, int output_length);

class SharpScaler {
 public:
  // The source and output sizes; the tables are rebuilt only when they change.
  void Configure(Size source, Size output);
  Size Source() const { return source_; }
  Size Output() const { return output_; }

  // The output pixels that depend on a rectangle of the source.
  Rect OutputFor(Rect source_area) const;

  // Writes the output rectangle `area` from the source (0xAARRGGBB pixels, source_pitch pixels a
  // row) to destination, which is the output's pixel (0, 0), rows destination_pitch bytes apart.
  void Scale(const uint32_t* source, int source_pitch, Rect area, uint8_t* destination,
             int destination_pitch);

 private:
  // The source row scaled across the output columns [x0, x1), into `row`.
  void ScaleRow(const uint32_t* source_row, int x0, int x1, uint32_t* row) const;

  Size source_, output_;
  AxisTaps columns_, rows_;
  std::vector<uint32_t> cache_[2];  // two source rows scaled across, during Scale
};

}  // namespace window

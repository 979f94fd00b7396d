#include "backends/window/view_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace window {

Size DisplayedSize(Size mode, bool keep_aspect) {
  if (!keep_aspect) return mode;
  return {mode.width, mode.width * 3 / 4};
}

Rect FitInto(Size picture, Size drawable) {
  if (picture.width <= 0 || picture.height <= 0 || drawable.width <= 0 || drawable.height <= 0) {
    return {};
  }
  // Compare w * ph with h * pw to pick the side that limits, without rounding first.
  const int64_t wide = static_cast<int64_t>(drawable.width) * picture.height;
  const int64_t tall = static_cast<int64_t>(drawable.height) * picture.width;
  Rect rect;
  if (wide > tall) {  // bars left and right
    rect.height = drawable.height;
    rect.width = static_cast<int>(tall / picture.height);
  } else {  // bars above and below
    rect.width = drawable.width;
    rect.height = static_cast<int>(wide / picture.width);
  }
  rect.width = std::max(rect.width, 1);
  rect.height = std::max(rect.height, 1);
  rect.x = (drawable.width - rect.width) / 2;
  rect.y = (drawable.height - rect.height) / 2;
  return rect;
}

Size SharpStage(Size mode, Size target) {
  auto factor = [](int target_length, int length) {
    length = std::max(length, 1);
    return std::max(1, (target_length + length - 1) / length);
  };
  return {mode.width * factor(target.width, mode.width),
          mode.height * factor(target.height, mode.height)};
}

Rect IntegerFit(Size mode, bool keep_aspect, Size drawable) {
  if (mode.width <= 0 || mode.height <= 0) return {};
  const int most_x = drawable.width / mode.width, most_y = drawable.height / mode.height;
  if (most_x < 1 || most_y < 1) return FitInto(DisplayedSize(mode, keep_aspect), drawable);
  // How much taller than wide a pixel was on the monitor (1.2 for 320x200 on 4:3).
  const Size shown = DisplayedSize(mode, keep_aspect);
  const double pixel_shape = static_cast<double>(shown.height) * mode.width /
                             (static_cast<double>(shown.width) * mode.height);
  // Of the pairs of factors that fit, the one nearest that shape; of shapes within a tenth of
  // it, the largest picture.
  constexpr double kCloseEnough = 0.1;
  int best_x = 1, best_y = 1;
  double best_error = 1e9;
  int64_t best_area = 0;
  for (int fy = 1; fy <= most_y; ++fy) {
    for (int fx = 1; fx <= most_x; ++fx) {
      const double error = std::fabs(std::log(static_cast<double>(fy) / fx / pixel_shape));
      const int64_t area = static_cast<int64_t>(fx) * fy;
      const bool close = error <= kCloseEnough + 1e-9;
      const bool best_close = best_error <= kCloseEnough + 1e-9;
      bool better;
      if (close != best_close) {
        better = close;
      } else if (close) {
        better = area > best_area || (area == best_area && error < best_error);
      } else {
        better = error < best_error - 1e-9 || (error < best_error + 1e-9 && area > best_area);
      }
      if (better) best_x = fx, best_y = fy, best_error = error, best_area = area;
    }
  }
  Rect rect;
  rect.width = mode.width * best_x;
  rect.height = mode.height * best_y;
  rect.x = (drawable.width - rect.width) / 2;
  rect.y = (drawable.height - rect.height) / 2;
  return rect;
}

Point ScreenPixelAt(Point drawable, Rect shown, Size mode) {
  if (shown.width <= 0 || shown.height <= 0) return {};
  auto axis = [](int position, int start, int length, int pixels) {
    const int64_t offset = static_cast<int64_t>(position - start) * pixels;
    // Floor division, so that positions left of the picture do not round towards it.
    int64_t pixel = offset >= 0 ? offset / length : -((-offset + length - 1) / length);
    return static_cast<int>(std::clamp<int64_t>(pixel, 0, pixels - 1));
  };
  return {axis(drawable.x, shown.x, shown.width, mode.width),
          axis(drawable.y, shown.y, shown.height, mode.height)};
}

Point ToDrawable(Point window, Size window_size, Size drawable_size) {
  if (window_size.width <= 0 || window_size.height <= 0) return window;
  return {
      static_cast<int>(static_cast<int64_t>(window.x) * drawable_size.width / window_size.width),
      static_cast<int>(static_cast<int64_t>(window.y) * drawable_size.height / window_size.height)};
}

}  // namespace window

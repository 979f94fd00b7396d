#include "backends/window/view_geometry.h"

#include <algorithm>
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

Size SharpStage(Size picture, Size target) {
  const int fx = std::max(1, target.width / std::max(picture.width, 1));
  const int fy = std::max(1, target.height / std::max(picture.height, 1));
  return {picture.width * fx, picture.height * fy};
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

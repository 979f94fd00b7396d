/*
 * Works out where the picture stands and fills its pixels, without any state of its own. A mode
 * becomes a display shape, the shape a centred rectangle, and the rectangle bounds the
 * whole-number stage that FillStage paints. FillStage derives its factors from the stage again, so
 * it needs a size as SharpStage returns it.
 */
#include "backends/win32/view_fit.h"

#include <algorithm>

namespace win32 {

Size DisplayedSize(Size mode, bool keep_aspect) {
  if (!keep_aspect) return mode;
  // 320x200 becomes 320x240 and 720x400 becomes 720x540: the width stays, the height follows.
  return {mode.width, mode.width * 3 / 4};
}

Rect FitInto(Size picture, Size client) {
  if (picture.width <= 0 || picture.height <= 0 || client.width <= 0 || client.height <= 0) {
    return {};
  }
  // Compare w * ph with h * pw to find the side that limits, without rounding first.
  const int64_t wide = static_cast<int64_t>(client.width) * picture.height;
  // A 320x240 picture in a 1000x600 client gives wide 240000 and tall 192000: the height limits,
  // the width is 192000 / 240 = 800, and x is 100.
  const int64_t tall = static_cast<int64_t>(client.height) * picture.width;
  Rect rect;
  if (wide > tall) {
    rect.height = client.height;
    rect.width = static_cast<int>(tall / picture.height);
  } else {
    rect.width = client.width;
    rect.height = static_cast<int>(wide / picture.width);
  }
  // In a very narrow or flat client the division can give 0; one pixel is kept.
  rect.width = std::max(rect.width, 1);
  rect.height = std::max(rect.height, 1);
  rect.x = (client.width - rect.width) / 2;
  rect.y = (client.height - rect.height) / 2;
  return rect;
}

Size SharpStage(Size picture, Size target) {
  // Each axis has its own factor: 320x200 into 800x600 gives 2 and 3, so 640x600. A target smaller
  // than the picture still gives 1.
  const int fx = std::max(1, target.width / std::max(picture.width, 1));
  const int fy = std::max(1, target.height / std::max(picture.height, 1));
  return {picture.width * fx, picture.height * fy};
}

Point ScreenPixelAt(Point client, Rect shown, Size mode) {
  if (shown.width <= 0 || shown.height <= 0 || mode.width <= 0 || mode.height <= 0) return {};
  auto axis = [](int position, int start, int length, int pixels) {
    // With 320 pixels shown 800 wide from x 100, position 500 gives 400 * 320 / 800 = pixel 160.
    const int64_t offset = static_cast<int64_t>(position - start) * pixels;
    // Floor division: positions left of the picture do not round towards it.
    const int64_t pixel = offset >= 0 ? offset / length : -((-offset + length - 1) / length);
    return static_cast<int>(std::clamp<int64_t>(pixel, 0, pixels - 1));
  };
  return {axis(client.x, shown.x, shown.width, mode.width),
          axis(client.y, shown.y, shown.height, mode.height)};
}

std::array<uint32_t, 256> DibColours(const std::array<uint8_t, 768>& dac) {
  std::array<uint32_t, 256> colours{};
  // Adding 31, half of 63 rounded down, rounds to the nearest level: 32 gives 8191 / 63 = 130, and
  // 63 gives 255.
  auto level = [](uint8_t v) { return static_cast<uint32_t>(((v & 63) * 255 + 31) / 63); };
  for (size_t i = 0; i < colours.size(); ++i) {
    colours[i] = level(dac[i * 3]) << 16 | level(dac[i * 3 + 1]) << 8 | level(dac[i * 3 + 2]);
  }
  return colours;
}

void FillStage(const machine::DisplayImage& image, Size stage, std::vector<uint32_t>& pixels) {
  const std::array<uint32_t, 256> colours = DibColours(image.dac);
  const int fx = std::max(1, stage.width / std::max(image.width, 1));
  const int fy = std::max(1, stage.height / std::max(image.height, 1));
  pixels.resize(static_cast<size_t>(stage.width) * stage.height);
  for (int y = 0; y < image.height; ++y) {
    uint32_t* row = pixels.data() + static_cast<size_t>(y) * fy * stage.width;
    for (int x = 0; x < image.width; ++x) {
      std::fill_n(row + static_cast<size_t>(x) * fx, fx, colours[image.At(x, y)]);
    }
    // The row's copies below it.
    for (int copy = 1; copy < fy; ++copy) {
      std::copy_n(row, stage.width, row + static_cast<size_t>(copy) * stage.width);
    }
  }
}

}  // namespace win32

/*
 * Saves the emulated screen as two PNG files, one at its own size and one stretched to 4:3.
 * SaveScreenshot renders the display once and encodes that single image twice, so both files show
 * the same moment. The listener is one variable for the whole process; setting it again replaces
 * the previous one.
 */
#include "backends/window/screenshot.h"

#include <cstdio>
#include <vector>

#include "backends/common/png_writer.h"
#include "backends/common/whole_file.h"

namespace window {

std::filesystem::path FreshScreenshotName(const std::filesystem::path& directory) {
  for (int number = 1;; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "zorbant-%04d.png", number);
    std::filesystem::path path = directory / name;
    std::error_code ignored;
    // The error_code form does not throw: a folder that cannot be examined counts as a free name,
    // and the write that follows reports the trouble.
    if (!std::filesystem::exists(path, ignored)) return path;
  }
}

std::filesystem::path AspectCopyName(const std::filesystem::path& screenshot) {
  std::filesystem::path copy = screenshot;
  copy.replace_filename(screenshot.stem().string() + "-4x3.png");
  return copy;
}

machine::DisplayImage AspectCorrected(const machine::DisplayImage& image) {
  int across = 0, down = 0;
  // Tries the smallest factors first. For 320x200, 320 * 5 * 3 = 4800 = 200 * 6 * 4 gives 5 by 6;
  // for 720x400 no pair up to 8 fits and across stays 0.
  for (int a = 1; a <= 8 && across == 0; ++a) {
    for (int b = 1; b <= 8; ++b) {
      if (image.width * a * 3 == image.height * b * 4) {
        across = a, down = b;
        break;
      }
    }
  }
  machine::DisplayImage out;
  // Pixels are copied and never blended, so the same dac still fits them.
  out.dac = image.dac;
  out.width = across ? image.width * across : image.width;
  out.height = across ? image.height * down : image.width * 3 / 4;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    // In the fallback from 400 rows to 540, output rows 0 and 1 both read row 0, row 2 reads row
    // 1, and row 539 reads row 399.
    const int from_y = across ? y / down : y * image.height / out.height;
    for (int x = 0; x < out.width; ++x) {
      const int from_x = across ? x / across : x;
      out.pixels[static_cast<size_t>(y) * out.width + x] = image.At(from_x, from_y);
    }
  }
  return out;
}

namespace {
std::function<void(const std::filesystem::path&)> screenshot_listener;
}  // namespace

void SetScreenshotListener(std::function<void(const std::filesystem::path&)> listener) {
  screenshot_listener = std::move(listener);
}

std::filesystem::path SaveScreenshot(const std::filesystem::path& directory, std::string& error) {
  const machine::DisplayImage screen = machine::RenderDisplay();
  std::filesystem::path path = FreshScreenshotName(directory);
  if (!backends::WriteWholeFile(path, machine::EncodePng(screen)) ||
      !backends::WriteWholeFile(AspectCopyName(path),
                                machine::EncodePng(AspectCorrected(screen)))) {
    error = "cannot write " + path.string() + "; check that the directory is writable";
    return {};
  }
  // Reached only once both files are written.
  if (screenshot_listener) screenshot_listener(path);
  return path;
}

}  // namespace window

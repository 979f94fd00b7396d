#include "backends/window/screenshot.h"

#include <cstdio>
#include <fstream>

#include "backends/common/png_writer.h"
#include "machine/display.h"

namespace window {

std::filesystem::path FreshScreenshotName(const std::filesystem::path& directory) {
  for (int number = 1;; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "zorbant-%04d.png", number);
    std::filesystem::path path = directory / name;
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return path;
  }
}

namespace {
std::function<void(const std::filesystem::path&)> screenshot_listener;
}  // namespace

void SetScreenshotListener(std::function<void(const std::filesystem::path&)> listener) {
  screenshot_listener = std::move(listener);
}

std::filesystem::path SaveScreenshot(const std::filesystem::path& directory, std::string& error) {
  const std::vector<uint8_t> png = machine::EncodePng(machine::RenderDisplay());
  std::filesystem::path path = FreshScreenshotName(directory);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  if (!out) {
    error = "cannot write " + path.string() + "; check that the directory is writable";
    return {};
  }
  if (screenshot_listener) screenshot_listener(path);
  return path;
}

}  // namespace window

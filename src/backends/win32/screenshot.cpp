/*
 * Takes a picture of the emulated screen and stores it as a PNG: SaveScreenshot encodes first,
 * then asks FreshScreenshotName for an unused name and writes there. Trouble with the folder falls
 * back to the current directory, while a failed encoding or write comes back as an empty path with
 * its reason.
 */
#include "backends/win32/screenshot.h"

#include <cstdio>
#include <stdexcept>

#include "backends/common/png_writer.h"
#include "backends/common/utf8_path.h"
#include "backends/common/whole_file.h"
#include "backends/win32/host_process.h"
#include "machine/display.h"

namespace win32 {

std::filesystem::path ScreenshotFolder() {
  const std::filesystem::path pictures = PicturesFolder();
  std::error_code error;
  if (pictures.empty() || !std::filesystem::is_directory(pictures, error)) return ".";
  const std::filesystem::path folder = pictures / L"Zorbant";
  std::filesystem::create_directories(folder, error);
  return error ? std::filesystem::path(".") : folder;
}

std::filesystem::path FreshScreenshotName(const std::filesystem::path& folder) {
  for (int number = 1;; ++number) {
    wchar_t name[32];
    std::swprintf(name, sizeof name / sizeof name[0], L"zorbant-%04d.png", number);
    std::filesystem::path path = folder / name;
    std::error_code ignored;
    // A query that fails counts as "not there", so the search ends instead of running on.
    if (!std::filesystem::exists(path, ignored)) return path;
  }
}

std::filesystem::path SaveScreenshot(const std::filesystem::path& folder, std::string& error) {
  std::vector<uint8_t> png;
  try {
    // Ctrl+F5 gets here inside the message dispatch, which must not throw, so a failure becomes
    // text.
    png = machine::EncodePng(machine::RenderDisplay());
  } catch (const std::exception& failure) {
    error = failure.what();
    return {};
  }
  std::filesystem::path path = FreshScreenshotName(folder);
  if (!backends::WriteWholeFile(path, png)) {
    error = "cannot write " + backends::Utf8Of(path) + "; check that the folder is writable";
    return {};
  }
  return path;
}

}  // namespace win32

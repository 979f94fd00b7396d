// Ctrl+F5: the emulated screen at its own size as an indexed PNG, and beside it a copy at the
// 4:3 shape the monitor gave it (320x200 pixels were taller than wide).
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "machine/display.h"

namespace window {

// The first of zorbant-0001.png, zorbant-0002.png, ... that does not exist yet in the directory.
std::filesystem::path FreshScreenshotName(const std::filesystem::path& directory);

// The name of the 4:3 copy beside a screenshot: zorbant-0001-4x3.png.
std::filesystem::path AspectCopyName(const std::filesystem::path& screenshot);

// The image at 4:3: every pixel repeated a whole number of times across and down where that
// reaches 4:3 exactly (320x200 as 1600x1200, 5 by 6; 640x480 as it is), else the same width
// and the rows repeated as near as they go (720x400 as 720x540).
machine::DisplayImage AspectCorrected(const machine::DisplayImage& image);

// Writes the screen as shown now and its 4:3 copy, and returns the screenshot's path; on failure
// throws nothing and returns an empty path with the reason in `error`.
std::filesystem::path SaveScreenshot(const std::filesystem::path& directory, std::string& error);

// Told the path of every screenshot saved (a recording notes it); nullptr: nobody.
void SetScreenshotListener(std::function<void(const std::filesystem::path&)> listener);

}  // namespace window

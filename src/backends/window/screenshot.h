// Ctrl+F5: the emulated screen at its own size as an indexed PNG in the current directory.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace window {

// The first of zorbant-0001.png, zorbant-0002.png, ... that does not exist yet in the directory.
std::filesystem::path FreshScreenshotName(const std::filesystem::path& directory);

// Writes the screen as shown now and returns its path; on failure throws nothing and returns
// an empty path with the reason in `error`.
std::filesystem::path SaveScreenshot(const std::filesystem::path& directory, std::string& error);

// Told the path of every screenshot saved (a recording notes it); nullptr: nobody.
void SetScreenshotListener(std::function<void(const std::filesystem::path&)> listener);

}  // namespace window

// Ctrl+F5: the emulated screen at its own size as an indexed PNG in the user's Pictures folder,
// in a folder Zorbant of its own (the current folder when Windows knows no Pictures folder).
#pragma once
#include <filesystem>
#include <string>

namespace win32 {

// Where screenshots go; made when it is missing.
std::filesystem::path ScreenshotFolder();

// The first of zorbant-0001.png, zorbant-0002.png, ... that does not exist yet in the folder.
std::filesystem::path FreshScreenshotName(const std::filesystem::path& folder);

// Writes the screen as shown now and returns its path; on failure returns an empty path with
// the reason in `error`.
std::filesystem::path SaveScreenshot(const std::filesystem::path& folder, std::string& error);

}  // namespace win32

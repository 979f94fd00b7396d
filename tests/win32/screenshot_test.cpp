// Ctrl+F5's screenshots: the first free name, in a folder that exists.
#include "backends/win32/screenshot.h"

#include <gtest/gtest.h>

#include <fstream>

namespace win32 {
namespace {

TEST(ScreenshotTest, TheFirstFreeNameIsTaken) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / L"zorbant-\u03a9-screenshot-test";
  // Files left by an interrupted run would otherwise take the first numbers.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  EXPECT_EQ(FreshScreenshotName(folder), folder / L"zorbant-0001.png");
  std::ofstream(folder / L"zorbant-0001.png") << "x";
  std::ofstream(folder / L"zorbant-0003.png") << "x";
  // The gap at 2 must be filled, not the number after the highest. The temporary streams above
  // close at the end of their statements, so both files exist by now.
  EXPECT_EQ(FreshScreenshotName(folder), folder / L"zorbant-0002.png");
  std::filesystem::remove_all(folder);
}

TEST(ScreenshotTest, TheFolderIsMadeAndExists) {
  const std::filesystem::path folder = ScreenshotFolder();
  // The folder stays in place afterwards, since it is not the test's own.
  EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder.string();
}

}  // namespace
}  // namespace win32

// Ctrl+F5's screenshots: a fresh name every time, the same PNG as the headless `shot`.
#include "backends/window/screenshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "backends/common/png_writer.h"
#include "machine/display.h"
#include "machine/power_on.h"
#include "machine/vga.h"

namespace window {
namespace {

// Screenshots are saved into a temporary folder that each test gets empty and that is removed
// afterwards. The empty folder matters because FreshScreenshotName picks a number from the files
// it finds there. SaveScreenshot's files are read back and compared byte for byte with EncodePng
// of the same display, and the 4:3 copy with EncodePng of AspectCorrected.
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zorbant-shots-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ScreenshotTest, NamesSkipEveryFileAlreadyThere) {
  EXPECT_EQ(FreshScreenshotName(dir_).filename(), "zorbant-0001.png");
  // The gap at 3 shows that the lowest free number is taken, not the one after the highest.
  for (const char* taken : {"zorbant-0001.png", "zorbant-0002.png", "zorbant-0004.png"}) {
    // The temporary stream closes at the end of the statement, so the file exists before the next
    // name is asked for.
    std::ofstream(dir_ / taken) << "x";
  }
  EXPECT_EQ(FreshScreenshotName(dir_).filename(), "zorbant-0003.png");
}

TEST_F(ScreenshotTest, WritesTheScreenAsTheHeadlessShotDoes) {
  for (uint8_t mode : {machine::kMode13h, machine::kMode12h, machine::kMode03h}) {
    machine::PowerOn();
    machine::SetVideoMode(mode);
    // Stepping by 7 runs through all 256 byte values, since 7 and 256 share no factor.
    for (uint32_t offset = 0; offset < 64000; offset += 7)
      machine::PokeVideo(offset, offset & 0xFF);
    machine::Out(0x3C8, 5);
    for (uint8_t level : {63, 10, 40}) machine::Out(0x3C9, level);
    std::string error;
    const std::filesystem::path path = SaveScreenshot(dir_, error);
    ASSERT_FALSE(path.empty()) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> written{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(written, machine::EncodePng(machine::RenderDisplay())) << "mode " << int{mode};
  }
  // Three modes saved three screenshots into the same folder, so the next number is 4.
  EXPECT_EQ(FreshScreenshotName(dir_).filename(), "zorbant-0004.png");
}

TEST_F(ScreenshotTest, TheCopyBesideItHasTheMonitorsShape) {
  struct Case {
    int width, height, copy_width, copy_height;
  };
  for (const Case& c :
       {Case{320, 200, 1600, 1200}, Case{640, 480, 640, 480}, Case{720, 400, 720, 540}}) {
    machine::DisplayImage image;
    image.width = c.width, image.height = c.height;
    image.pixels.resize(static_cast<size_t>(c.width) * c.height);
    // Neighbours differ by 7 along a row, and at these three widths also from one row to the next,
    // so a pixel taken from the wrong place shows.
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i * 7);
    // One level that is not zero proves the colours are carried over.
    image.dac[5] = 42;
    const machine::DisplayImage copy = AspectCorrected(image);
    ASSERT_EQ(copy.width, c.copy_width);
    ASSERT_EQ(copy.height, c.copy_height);
    EXPECT_EQ(copy.dac, image.dac);
    // Whole blocks where the shape allows (320x200 as 5 by 6), else the rows as near as they go.
    const int across = copy.width / c.width;
    const bool whole = copy.height % c.height == 0;
    for (int y = 0; y < copy.height; ++y) {
      // For 720x400 the copy has 540 rows, no whole multiple of 400. Rows 3 and 4 both come from
      // row 2 (1200 / 540 and 1600 / 540), and row 539 from 399.
      const int from_y = whole ? y / (copy.height / c.height) : y * c.height / copy.height;
      for (int x = 0; x < copy.width; ++x) {
        ASSERT_EQ(copy.At(x, y), image.At(x / across, from_y))
            << c.width << "x" << c.height << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(ScreenshotTest, TheCopyIsWrittenBesideTheScreenshot) {
  machine::PowerOn();
  machine::SetVideoMode(machine::kMode13h);
  std::string error;
  const std::filesystem::path path = SaveScreenshot(dir_, error);
  ASSERT_FALSE(path.empty()) << error;
  EXPECT_EQ(AspectCopyName(path), dir_ / "zorbant-0001-4x3.png");
  std::ifstream in(AspectCopyName(path), std::ios::binary);
  const std::vector<uint8_t> written{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(written, machine::EncodePng(AspectCorrected(machine::RenderDisplay())));
  // The copy's name does not use up a number.
  EXPECT_EQ(FreshScreenshotName(dir_).filename(), "zorbant-0002.png");
}

TEST_F(ScreenshotTest, AnUnwritableDirectorySaysSo) {
  std::string error;
  // The folder is not created on demand: the result is an empty path and the reason is in error.
  EXPECT_TRUE(SaveScreenshot(dir_ / "missing", error).empty());
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

}  // namespace
}  // namespace window

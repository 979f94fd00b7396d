#include <gtest/gtest.h>

#include <vector>

#include "backends/headless/frame_log.h"
#include "backends/headless/headless.h"
#include "machine/clock.h"
#include "machine/retrace.h"
#include "machine/vga.h"

namespace {

struct Seen {
  uint64_t start_ns;
  uint8_t first_pixel;
};

// A program that draws at known moments, and what the frame observer saw of it.
std::vector<Seen> WatchDrawing(const std::function<void()>& drawing) {
  headless::Machine machine;
  machine.SetConsoleEcho(false);
  std::vector<Seen> seen;
  machine.SetFrameObserver([&seen](uint64_t start_ns, const machine::DisplayImage& image) {
    seen.push_back({start_ns, image.pixels.empty() ? uint8_t{0} : image.pixels[0]});
  });
  machine.Run(drawing, 10);
  return seen;
}

TEST(FrameWatch, HandsOnEachChangedFrameAtTheStartOfTheFrameThatShowsIt) {
  uint64_t mode_set = 0;
  const std::vector<Seen> seen = WatchDrawing([&] {
    machine::SetVideoMode(0x13);
    mode_set = machine::retrace::FrameBeginNs(0);
    machine::PokeVideo(0, 7);
    machine::Delay(100);  // seven frames, all showing the same
    machine::PokeVideo(0, 9);
    machine::PokeVideo(0, 7);  // drawn and undrawn within one frame: nothing new is shown
    machine::Delay(50);
    machine::PokeVideo(0, 9);
    machine::Delay(50);
  });
  // The mode set at time 0 comes before any frame of the power-on screen began: the first frame
  // shown is the mode's, then the second drawing from the first frame that began after it.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].start_ns, mode_set);
  EXPECT_EQ(seen[0].first_pixel, 7);
  EXPECT_EQ(seen[1].first_pixel, 9);
  EXPECT_GT(seen[1].start_ns, mode_set + 150'000'000);
  EXPECT_LT(seen[1].start_ns, mode_set + 150'000'000 + 14'300'000);
}

TEST(FrameWatch, TheScreenLeftAtTheEndCountsAsShown) {
  const std::vector<Seen> seen = WatchDrawing([] {
    machine::SetVideoMode(0x13);
    machine::Delay(20);
    machine::PokeVideo(0, 5);
  });
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().first_pixel, 5);
}

TEST(FrameLog, LinesReadBackAsWritten) {
  const headless::FrameLine line{12, 3'456'789, "0123456789abcdef"};
  const std::string text = headless::FormatFrameLine(line);
  EXPECT_EQ(text, "12 3.456789 0123456789abcdef");
  const auto back = headless::ParseFrameLine(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->number, 12u);
  EXPECT_EQ(back->start_us, 3'456'789u);
  EXPECT_EQ(back->hash, line.hash);
  for (const char* bad : {"", "# comment", "12 3.45 0123456789abcdef", "12 3.456789 0123",
                          "x 3.456789 0123456789abcdef"}) {
    EXPECT_FALSE(headless::ParseFrameLine(bad)) << bad;
  }
}

TEST(FrameLog, TheHashSeesPixelsPaletteAndSize) {
  machine::DisplayImage image;
  image.width = 2, image.height = 1;
  image.pixels = {1, 2};
  const std::string base = headless::FrameHash(image);
  EXPECT_EQ(base.size(), 16u);
  machine::DisplayImage pixel = image, colour = image, size = image;
  pixel.pixels[1] = 3;
  colour.dac[5] = 1;
  size.width = 1, size.height = 2;
  EXPECT_NE(headless::FrameHash(pixel), base);
  EXPECT_NE(headless::FrameHash(colour), base);
  EXPECT_NE(headless::FrameHash(size), base);
}

}  // namespace

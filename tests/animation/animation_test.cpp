/*
 * Writes one short run of 320 by 200 images through AnimationWriter and reads the file back with
 * giflib and libwebp, so the output is judged by independent decoders. Both format tests share
 * WriteThreeFrames, and the file extension passed to Open is what selects GIF or WebP. The writer
 * is driven as Open, then Add with each image's start time in nanoseconds, then Finish with the
 * end of the run. The last test covers an extension that is refused and a run without images.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <webp/demux.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "backends/common/animation.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A red screen; then one pixel turns green; then the palette turns the red blue; the frames
// come at 0, 35 and 100 ms, and the run ends at 200 ms.
void WriteThreeFrames(const fs::path& path) {
  machine::DisplayImage image;
  image.width = 320, image.height = 200;
  image.pixels.assign(320 * 200, 1);
  // The palette holds three values per entry, so entry e's red, green and blue are at 3e, 3e+1 and
  // 3e+2; a full 63 is read back as 255.
  image.dac[3] = 63;  // entry 1 red
  image.dac[7] = 63;  // entry 2 green
  backends::AnimationWriter writer;
  std::string error;
  ASSERT_TRUE(writer.Open(path, error)) << error;
  writer.Add(0, image);
  image.pixels[20 * 320 + 10] = 2;
  writer.Add(35'000'000, image);
  image.dac[3] = 0, image.dac[5] = 63;  // entry 1 blue
  writer.Add(100'000'000, image);
  // Add gives only start times, so the last image's length comes from here: 200 - 100 = 100 ms.
  ASSERT_TRUE(writer.Finish(200'000'000, error)) << error;
}

using Rgb = std::array<uint8_t, 3>;

TEST(Animation, GifHoldsEveryFrameInItsColoursForItsTime) {
  const test_support::TempDir dir;
  const fs::path path = dir / "three.gif";
  WriteThreeFrames(path);
  int code = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  ASSERT_EQ(gif->ImageCount, 3);
  EXPECT_EQ(gif->SWidth, 320);
  // Frames start at 0, 40 (35 rounded to 20 ms) and 100 ms, the last ends at 200: the delays
  // in hundredths add up to the run's length.
  int delays[3];
  // Kept across frames because a GIF frame may cover only a rectangle; pixels outside it must
  // still show what earlier frames painted.
  std::vector<Rgb> screen(320 * 200);
  std::vector<std::vector<Rgb>> shown;
  for (int i = 0; i < 3; ++i) {
    GraphicsControlBlock control;
    DGifSavedExtensionToGCB(gif, i, &control);
    delays[i] = control.DelayTime;
    const SavedImage& frame = gif->SavedImages[i];
    const ColorMapObject* map =
        frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    for (int y = 0; y < frame.ImageDesc.Height; ++y) {
      for (int x = 0; x < frame.ImageDesc.Width; ++x) {
        const GifColorType c = map->Colors[frame.RasterBits[y * frame.ImageDesc.Width + x]];
        screen[(frame.ImageDesc.Top + y) * 320 + frame.ImageDesc.Left + x] = {c.Red, c.Green,
                                                                              c.Blue};
      }
    }
    shown.push_back(screen);
  }
  DGifCloseFile(gif, &code);
  // Rounding the lengths 35, 65 and 100 ms separately could give 4 + 7 + 10 = 21 hundredths;
  // differences of the rounded starts give 4, 10 - 4 = 6 and 20 - 10 = 10.
  EXPECT_EQ(delays[0], 4);
  EXPECT_EQ(delays[1], 6);
  EXPECT_EQ(delays[2], 10);
  EXPECT_EQ(shown[0][0], (Rgb{255, 0, 0}));
  EXPECT_EQ(shown[0][20 * 320 + 10], (Rgb{255, 0, 0}));
  EXPECT_EQ(shown[1][20 * 320 + 10], (Rgb{0, 255, 0}));
  EXPECT_EQ(shown[1][0], (Rgb{255, 0, 0}));
  EXPECT_EQ(shown[2][0], (Rgb{0, 0, 255}));
  EXPECT_EQ(shown[2][20 * 320 + 10], (Rgb{0, 255, 0}));
}

TEST(Animation, WebpHoldsEveryFrameInItsColoursToTheMillisecond) {
  const test_support::TempDir dir;
  const fs::path path = dir / "three.webp";
  WriteThreeFrames(path);
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  // This only points into bytes, which must therefore outlive the decoder.
  WebPData data{bytes.data(), bytes.size()};
  WebPAnimDecoderOptions options;
  ASSERT_TRUE(WebPAnimDecoderOptionsInit(&options));
  options.color_mode = MODE_RGBA;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  ASSERT_NE(decoder, nullptr);
  std::vector<int> ends;
  std::vector<std::vector<Rgb>> shown;
  while (WebPAnimDecoderHasMoreFrames(decoder)) {
    uint8_t* rgba = nullptr;
    int end_ms = 0;
    ASSERT_TRUE(WebPAnimDecoderGetNext(decoder, &rgba, &end_ms));
    // The decoder reports when a frame ends, not when it starts, so the last value is the run's
    // full length.
    ends.push_back(end_ms);
    std::vector<Rgb> frame(320 * 200);
    // The decoder owns the RGBA canvas and reuses it for the next frame, so the colours are copied
    // out here, without alpha.
    for (size_t i = 0; i < frame.size(); ++i)
      frame[i] = {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]};
    shown.push_back(frame);
  }
  WebPAnimDecoderDelete(decoder);
  EXPECT_EQ(ends, (std::vector<int>{35, 100, 200}));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0][20 * 320 + 10], (Rgb{255, 0, 0}));
  EXPECT_EQ(shown[1][20 * 320 + 10], (Rgb{0, 255, 0}));
  EXPECT_EQ(shown[2][0], (Rgb{0, 0, 255}));
  EXPECT_EQ(shown[2][20 * 320 + 10], (Rgb{0, 255, 0}));
}

TEST(Animation, RefusesOtherFormatsAndEmptyRuns) {
  const test_support::TempDir dir;
  backends::AnimationWriter writer;
  std::string error;
  EXPECT_FALSE(writer.Open(dir / "run.mp4", error));
  EXPECT_NE(error.find(".gif"), std::string::npos);
  // Opening succeeds before any image exists; the empty run is reported only by Finish.
  ASSERT_TRUE(writer.Open(dir / "empty.gif", error));
  EXPECT_FALSE(writer.Finish(1000, error));
}

}  // namespace

// The Windows build writes its screenshots through zlib alone; they must be the desktop's
// libpng files byte for byte, so that a shot names the same picture on both.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "backends/common/png_writer.h"
#include "backends/common/png_writer_zlib.h"

namespace {

// Draws reproducible palette images in several sizes and patterns, encodes each with both PNG
// writers and expects identical output. A Case picks the size and pattern, Make turns it into a
// DisplayImage, and the parameterised test passes that one image to both encoders.
enum class Fill { kFlat, kNoise, kStripes, kGradient, kBlocks };

// The name becomes part of the GoogleTest test name, so it must be unique and use only letters,
// digits and underscores.
struct Case {
  const char* name;
  int width, height;
  Fill fill;
};

machine::DisplayImage Make(const Case& c) {
  machine::DisplayImage image;
  image.width = c.width;
  image.height = c.height;
  image.pixels.resize(static_cast<size_t>(c.width) * c.height);
  // Seeding from the size gives the same image on every run; 320x200 seeds with 2440, so cases of
  // that size share a palette.
  std::mt19937 random(static_cast<uint32_t>(c.width * 7 + c.height));
  // Palette components stay within 0 to 63. They are drawn before the pixels, so changing this
  // loop also changes the noise.
  for (size_t i = 0; i < image.dac.size(); ++i) image.dac[i] = static_cast<uint8_t>(random() % 64);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      uint8_t value = 0;
      switch (c.fill) {
        case Fill::kFlat:
          value = 7;
          break;
        case Fill::kNoise:
          value = static_cast<uint8_t>(random());
          break;
        case Fill::kStripes:
          // Stripes are three pixels wide: columns 0 to 2 get 1, columns 3 to 5 get 15.
          value = static_cast<uint8_t>(x / 3 % 2 ? 15 : 1);
          break;
        case Fill::kGradient:
          // The cast wraps at 256, so x 200, y 100 gives 300 and is stored as 44.
          value = static_cast<uint8_t>(x + y);
          break;
        case Fill::kBlocks:
          // Multiplication binds tighter than the exclusive or: x 40, y 20 gives 2 ^ 10, which is
          // 8.
          value = static_cast<uint8_t>((x / 16) ^ (y / 8) * 5);
          break;
      }
      image.pixels[static_cast<size_t>(y) * c.width + x] = value;
    }
  }
  return image;
}

// Adds nothing to the base; it gives the tests a suite name and the Case parameter type.
class PngWriterZlibTest : public ::testing::TestWithParam<Case> {};

TEST_P(PngWriterZlibTest, WritesWhatLibpngWrites) {
  const machine::DisplayImage image = Make(GetParam());
  EXPECT_EQ(machine::EncodePngThroughZlib(image), machine::EncodePng(image));
}

// The three screen sizes; noise needs many IDAT chunks, flat ones fit in one.
INSTANTIATE_TEST_SUITE_P(Screens, PngWriterZlibTest,
                         ::testing::Values(Case{"mode13_flat", 320, 200, Fill::kFlat},
                                           Case{"mode13_noise", 320, 200, Fill::kNoise},
                                           Case{"mode13_blocks", 320, 200, Fill::kBlocks},
                                           Case{"mode12_stripes", 640, 480, Fill::kStripes},
                                           Case{"mode12_noise", 640, 480, Fill::kNoise},
                                           Case{"text_gradient", 720, 400, Fill::kGradient},
                                           Case{"text_blocks", 720, 400, Fill::kBlocks}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

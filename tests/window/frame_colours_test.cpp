// The screen's colours on the host: 6-bit DAC levels scaled to 8 bits, pixels through them.
#include "platform/window/frame_colours.h"

#include <gtest/gtest.h>

namespace platform::window {
namespace {

TEST(FrameColoursTest, SixBitLevelsScaleToEightBitsRounded) {
  std::array<uint8_t, 768> dac{};
  // The middle levels test the rounding of level * 255 / 63: 32 gives 129.52 and so 130, 1 gives
  // 4.05 and so 4, 62 gives 250.95 and so 251. Level 21 gives exactly 85.
  const uint8_t levels[][3] = {{0, 0, 0}, {63, 63, 63}, {32, 1, 62}, {63, 0, 21}};
  for (int entry = 0; entry < 4; ++entry) {
    for (int c = 0; c < 3; ++c) dac[entry * 3 + c] = levels[entry][c];
  }
  const std::array<uint32_t, 256> colours = HostColours(dac);
  // Host colours are 0xAARRGGBB with full alpha, even for black.
  EXPECT_EQ(colours[0], 0xFF000000u);
  EXPECT_EQ(colours[1], 0xFFFFFFFFu);
  EXPECT_EQ(colours[2], 0xFF8204FBu);  // 130, 4, 251
  EXPECT_EQ(colours[3], 0xFFFF0055u);  // 255, 0, 85
}

TEST(FrameColoursTest, PixelsGoThroughTheColoursIntoPaddedRows) {
  DisplayImage image;
  image.width = 3, image.height = 2;
  image.pixels = {0, 1, 2, 2, 1, 0};
  std::array<uint32_t, 256> colours{};
  colours[0] = 0xFF000000u, colours[1] = 0xFF112233u, colours[2] = 0xFFFFFFFFu;
  // The pitch counts bytes, so the second row starts at out[4], not at out[3].
  constexpr int kPitch = 4 * 4;  // one spare pixel a row
  std::array<uint32_t, 8> out;
  // A marker that is none of the three colours: it must survive in out[3] and out[7], which shows
  // that the padding is not written.
  out.fill(0xDEADBEEFu);
  ConvertToHost(image, colours, reinterpret_cast<uint8_t*>(out.data()), kPitch);
  const std::array<uint32_t, 8> expected = {0xFF000000u, 0xFF112233u, 0xFFFFFFFFu, 0xDEADBEEFu,
                                            0xFFFFFFFFu, 0xFF112233u, 0xFF000000u, 0xDEADBEEFu};
  EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace platform::window

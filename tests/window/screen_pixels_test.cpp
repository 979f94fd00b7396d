// The screen's colours on the host: 6-bit DAC levels scaled to 8 bits, pixels through them, and
// any rectangle of the screen converted straight from video memory.
#include "backends/common/screen_pixels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "machine/power_on.h"
#include "machine/text_screen.h"
#include "machine/vga.h"

namespace backends {
namespace {

// DAC levels become 32-bit host colours, and screen pixels go through them in two ways that must
// agree. HostColours builds the table and ConvertImage applies it to a rendered image; both are
// checked on small hand-computed values first. The parameterised test then uses them as the
// reference for ConvertShownArea, which reads the adapter directly, over the whole screen and over
// pieces of it. Each setting starts from a fresh power-on and a fixed seed, so a failure repeats.
TEST(FrameColoursTest, SixBitLevelsScaleToEightBitsRounded) {
  std::array<uint8_t, 768> dac{};
  const uint8_t levels[][3] = {{0, 0, 0}, {63, 63, 63}, {32, 1, 62}, {63, 0, 21}};
  // A level is scaled by 255/63 and rounded: 32 gives 129.5, so 130; 62 gives 250.95, so 251; 21
  // gives exactly 85.
  for (int entry = 0; entry < 4; ++entry) {
    for (int c = 0; c < 3; ++c) dac[entry * 3 + c] = levels[entry][c];
  }
  const std::array<uint32_t, 256> colours = HostColours(dac, PixelOrder::kArgbWord);
  EXPECT_EQ(colours[0], 0xFF000000u);
  EXPECT_EQ(colours[1], 0xFFFFFFFFu);
  EXPECT_EQ(colours[2], 0xFF8204FBu);  // 130, 4, 251
  EXPECT_EQ(colours[3], 0xFFFF0055u);  // 255, 0, 85
  // The bytes are compared as 32-bit words, so the expected values hold on a little-endian host,
  // where the first byte in memory is the lowest of the word.
  const std::array<uint32_t, 256> bytes = HostColours(dac, PixelOrder::kRgbaBytes);
  EXPECT_EQ(bytes[2], 0xFFFB0482u);  // in memory 130, 4, 251, 255
  EXPECT_EQ(bytes[3], 0xFF5500FFu);
}

TEST(FrameColoursTest, PixelsGoThroughTheColoursIntoPaddedRows) {
  machine::DisplayImage image;
  image.width = 3, image.height = 2;
  image.pixels = {0, 1, 2, 2, 1, 0};
  std::array<uint32_t, 256> colours{};
  colours[0] = 0xFF000000u, colours[1] = 0xFF112233u, colours[2] = 0xFFFFFFFFu;
  constexpr int kPitch = 4 * 4;  // one spare pixel a row
  std::array<uint32_t, 8> out;
  // The filler must survive at indexes 3 and 7, the spare pixel of each row; a conversion that
  // ignored the pitch would overwrite index 3.
  out.fill(0xDEADBEEFu);
  ConvertImage(image, colours, reinterpret_cast<uint8_t*>(out.data()), kPitch);
  const std::array<uint32_t, 8> expected = {0xFF000000u, 0xFF112233u, 0xFFFFFFFFu, 0xDEADBEEFu,
                                            0xFFFFFFFFu, 0xFF112233u, 0xFF000000u, 0xDEADBEEFu};
  EXPECT_EQ(out, expected);
}

// The direct path from video memory shows exactly what RenderDisplay says the display shows.
struct AdapterSetting {
  // Also the test's name in the suite, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  uint8_t mode;
  uint8_t pixel_mask;
  bool display_on;
  // Loaded into attribute registers 0x10, 0x12 and 0x14.
  uint8_t mode_control, plane_enable, colour_select;
};

// GoogleTest finds this by its argument type and prints the name instead of the struct's raw
// bytes.
void PrintTo(const AdapterSetting& setting, std::ostream* out) {
  *out << setting.name;
}

class ShownScreenTest : public ::testing::TestWithParam<AdapterSetting> {};

TEST_P(ShownScreenTest, DirectConversionMatchesTheRenderedDisplay) {
  const AdapterSetting& setting = GetParam();
  machine::PowerOn();
  // The mode comes first because setting it loads registers of its own; the random contents and
  // the setting's values must replace those.
  machine::SetVideoMode(setting.mode);
  machine::vga::State& adapter = machine::vga::Adapter();
  std::mt19937 random(7);
  for (uint8_t& byte : adapter.dac.entries) byte = random() % 64;
  for (uint8_t& byte : adapter.linear) byte = static_cast<uint8_t>(random());
  for (auto& plane : adapter.planes) {
    for (uint8_t& byte : plane) byte = static_cast<uint8_t>(random());
  }
  for (int i = 0; i < 16; ++i) adapter.attribute.registers[i] = random() % 64;
  adapter.attribute.registers[0x10] = setting.mode_control;
  adapter.attribute.registers[0x11] = 0x2A;  // overscan
  adapter.attribute.registers[0x12] = setting.plane_enable;
  adapter.attribute.registers[0x14] = setting.colour_select;
  adapter.attribute.display_on = setting.display_on;
  adapter.dac.pixel_mask = setting.pixel_mask;
  // Text is put in every mode, on top of the random bytes. The codes run from 65 to 114 and start
  // over after 50.
  for (int i = 0; i < 300; ++i) machine::text_screen::Put(static_cast<uint8_t>('A' + i % 50));

  const machine::DisplayImage shown = machine::RenderDisplay();
  const int pitch = shown.width * 4;
  std::vector<uint32_t> expected(static_cast<size_t>(shown.width) * shown.height);
  ConvertImage(shown, HostColours(shown.dac, PixelOrder::kArgbWord),
               reinterpret_cast<uint8_t*>(expected.data()), pitch);
  // The whole screen, and rectangles of it (cut anywhere, also inside a plane byte) into a
  // buffer already holding the rest: the same pixels either way.
  const machine::ScreenRect whole{0, 0, shown.width, shown.height};
  // The parts cover the screen without overlap. At 320x200 they are rows 0 to 99, columns 0 to 12
  // below them, then row 100 in two pieces split at column 16, and the rest from row 101. Columns
  // 13 to 15 begin and end inside one group of eight pixels, while 16 starts a new group.
  const machine::ScreenRect parts[] = {
      {0, 0, shown.width, shown.height / 2},
      {0, shown.height / 2, 13, shown.height / 2},
      {13, shown.height / 2, 3, 1},
      {16, shown.height / 2, shown.width - 16, 1},
      {13, shown.height / 2 + 1, shown.width - 13, shown.height - shown.height / 2 - 1}};
  machine::DisplayImage scratch;
  std::vector<uint32_t> direct(expected.size());
  ConvertShownArea(adapter, whole, PixelOrder::kArgbWord, scratch, direct.data(), pitch);
  // Host colours have alpha 0xFF, so a pixel that no part wrote keeps alpha 0x12 and fails the
  // comparison.
  std::vector<uint32_t> pieced(expected.size(), 0x12345678u);
  for (const machine::ScreenRect& part : parts) {
    // The pointer is to the part's own first pixel, while the pitch stays that of the full screen.
    ConvertShownArea(adapter, part, PixelOrder::kArgbWord, scratch,
                     pieced.data() + static_cast<size_t>(part.y) * shown.width + part.x, pitch);
  }
  for (size_t i = 0; i < direct.size(); ++i) {
    ASSERT_EQ(direct[i], expected[i]) << "pixel " << i % shown.width << "," << i / shown.width;
    ASSERT_EQ(pieced[i], expected[i]) << "pixel " << i % shown.width << "," << i / shown.width;
  }
}

// The masks drop colour index bits before the DAC, and 0x00 sends every pixel to entry 0. Colour
// select 0x0C supplies index bits 6 and 7. With 0x81 in mode control its low two bits also replace
// palette bits 4 and 5, so 0x0B gives indexes 0xB0 to 0xBF.
INSTANTIATE_TEST_SUITE_P(
    Modes, ShownScreenTest,
    ::testing::Values(
        AdapterSetting{"linear", machine::kMode13h, 0xFF, true, 0x41, 0x0F, 0},
        AdapterSetting{"linear_masked", machine::kMode13h, 0x3C, true, 0x41, 0x0F, 0},
        AdapterSetting{"linear_dark", machine::kMode13h, 0x00, true, 0x41, 0x0F, 0},
        AdapterSetting{"linear_display_off", machine::kMode13h, 0xFF, false, 0x41, 0x0F, 0},
        AdapterSetting{"planar", machine::kMode12h, 0xFF, true, 0x01, 0x0F, 0},
        AdapterSetting{"planar_masked", machine::kMode12h, 0x0F, true, 0x01, 0x0F, 0},
        AdapterSetting{"planar_two_planes", machine::kMode12h, 0xFF, true, 0x01, 0x05, 0},
        AdapterSetting{"planar_colour_select", machine::kMode12h, 0xFF, true, 0x01, 0x0F, 0x0C},
        AdapterSetting{"planar_p54s", machine::kMode12h, 0xFF, true, 0x81, 0x0F, 0x0B},
        AdapterSetting{"planar_display_off", machine::kMode12h, 0xFF, false, 0x01, 0x0F, 0},
        AdapterSetting{"text", machine::kMode03h, 0xFF, true, 0x0C, 0x0F, 0}),
    [](const ::testing::TestParamInfo<AdapterSetting>& setting) { return setting.param.name; });

}  // namespace
}  // namespace backends

/*
 * Encodes generated pictures with EncodeStoredPng, decodes them with libpng and compares the
 * result with the source pixels and with the palette that machine::EncodePng produces. Decode
 * keeps palette indices instead of turning them into RGB, so a wrong index shows even where two
 * entries have the same colour.
 */
#include "backends/web/stored_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "backends/common/png_writer.h"

namespace web {
namespace {

struct Decoded {
  int width = 0, height = 0;
  std::vector<uint8_t> indices;
  std::vector<uint8_t> palette;  // red, green, blue
};

Decoded Decode(const std::vector<uint8_t>& png) {
  png_image image;
  // libpng's simplified interface wants the structure zeroed and its version set before reading
  // begins.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  EXPECT_NE(png_image_begin_read_from_memory(&image, png.data(), png.size()), 0) << image.message;
  Decoded out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  // Checked before the next assignment replaces the format found in the file.
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_COLORMAP, PNG_FORMAT_FLAG_COLORMAP);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  // Both size macros work from the fields of image, so the output format has to be set first.
  out.indices.resize(PNG_IMAGE_SIZE(image));
  out.palette.resize(PNG_IMAGE_COLORMAP_SIZE(image));
  // A row stride of 0 means rows without padding, which lets indices be compared with image.pixels
  // directly.
  EXPECT_NE(png_image_finish_read(&image, nullptr, out.indices.data(), 0, out.palette.data()), 0)
      << image.message;
  return out;
}

machine::DisplayImage Pattern(int width, int height) {
  machine::DisplayImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<size_t>(width) * height);
  // The cast wraps the index at 256: pixel 109 gets 254 and pixel 110 gets 0.
  for (size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = static_cast<uint8_t>(i * 7 / 3);
  // Keeps the levels within the DAC's 0 to 63. Entry 1 becomes (3, 4, 5), and the last component
  // of entry 63 is 191 % 64 = 63.
  for (size_t i = 0; i < 768; ++i) image.dac[i] = static_cast<uint8_t>(i % 64);
  return image;
}

// Screens of every mode, the larger ones spread over several stored blocks of the stream: they
// read back as the same picture as the desktop's compressed screenshots.
TEST(StoredPng, ReadsBackAsTheSamePictureAsTheDesktopsScreenshots) {
  // A stored block holds at most 65535 bytes. At a byte a pixel and a filter byte a row, 320x200
  // needs 64200 and fits in one; 640x480 needs 307680 and so at least five.
  for (auto [width, height] : {std::pair{320, 200}, {640, 480}, {720, 400}, {3, 1}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const machine::DisplayImage image = Pattern(width, height);
    const Decoded ours = Decode(EncodeStoredPng(image));
    const Decoded desktop = Decode(machine::EncodePng(image));
    EXPECT_EQ(ours.width, width);
    EXPECT_EQ(ours.height, height);
    EXPECT_EQ(ours.indices, image.pixels);
    EXPECT_EQ(ours.palette, desktop.palette);
    EXPECT_EQ(ours.palette[3 * 63 + 2], 255);  // entry 63: (63, 63, 63) at full scale
    EXPECT_EQ(ours.palette[3], 12);            // entry 1 red: 3 of 63, rounded
  }
}

}  // namespace
}  // namespace web

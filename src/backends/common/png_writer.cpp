/*
 * Encodes a DisplayImage through libpng into a byte vector in memory: AppendBytes collects the
 * output, and Failed turns libpng's errors into exceptions, which EncodePng holds just long enough
 * to free libpng's structs before passing them on.
 */
#include "backends/common/png_writer.h"

#include <png.h>

#include <stdexcept>

namespace machine {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng requires that its error handler never return; the throw meets that.
[[noreturn]] void Failed(png_structp, png_const_charp message) {
  throw std::runtime_error(std::string("PNG encoding failed: ") + message);
}

}  // namespace

std::vector<uint8_t> EncodePng(const DisplayImage& image) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Failed, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers both failed allocations, since destroying a null png does nothing.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("PNG encoding failed: out of memory");
  }
  try {
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < 256; ++i) {
      // Adding 31 before dividing rounds to the nearest: 32 gives 8191 / 63 = 130, and 63 gives
      // 255.
      auto scale = [](uint8_t v) { return static_cast<png_byte>(((v & 63) * 255 + 31) / 63); };
      palette[i] = {scale(image.dac[i * 3]), scale(image.dac[i * 3 + 1]),
                    scale(image.dac[i * 3 + 2])};
    }
    png_set_PLTE(png, info, palette, 256);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
      png_write_row(png, image.pixels.data() + static_cast<size_t>(y) * image.width);
    }
    png_write_end(png, nullptr);
  } catch (...) {
    png_destroy_write_struct(&png, &info);
    throw;
  }
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace machine

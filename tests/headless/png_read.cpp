/*
 * Decodes a PNG held in memory with libpng into palette indices and colours, so that tests can
 * look at single pixels. ReadIndexedPng hands libpng a Source, which ReadBytes advances as the
 * decoder asks for data; an error jumps back into ReadIndexedPng.
 */
#include "png_read.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

struct Source {
  const std::vector<uint8_t>* bytes;
  size_t at;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  // png_error does not return, so a short file never reaches the copy below.
  if (source->at + length > source->bytes->size()) png_error(png, "truncated");
  std::memcpy(out, source->bytes->data() + source->at, length);
  source->at += length;
}

}  // namespace

IndexedPng ReadIndexedPng(const std::vector<uint8_t>& bytes) {
  IndexedPng image;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  Source source{&bytes, 0};
  // setjmp gives 0 when first called and a nonzero value when libpng jumps back here on an error,
  // so it must come before the first read.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return IndexedPng{};
  }
  png_set_read_fn(png, &source, ReadBytes);
  png_read_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  image.bit_depth = png_get_bit_depth(png, info);
  image.colour_type = png_get_color_type(png, info);
  png_colorp palette = nullptr;
  int count = 0;
  // The palette pointer refers to memory owned by info, so the colours are copied out before the
  // structs are destroyed.
  if (png_get_PLTE(png, info, &palette, &count)) {
    image.palette_size = count;
    for (int i = 0; i < count; ++i) {
      image.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
    }
  }
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    png_read_row(png, image.pixels.data() + static_cast<size_t>(y) * image.width, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

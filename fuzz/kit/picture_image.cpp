// A picture of the issue turned into a PNG and back: the PNG holds the picture's pixels, and
// the picture made from it holds the same pixels. The first input byte chooses the kind (0 S13,
// 1 BCL, 2 planar), the rest is the file. A BCL file may claim up to 65536 x 65536 pixels; the
// toolkit reads PNGs of up to 640 x 480 (the largest picture of an issue) and makes BCL pictures
// of up to the viewer's 320 x 200, so the way back is taken where those limits allow it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/check.h"
#include "kit/formats.h"
#include "kit/picture_png.h"
#include "kit/png_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto kind = static_cast<kit::PictureKind>(data[0] % 3);
  kit::IndexedImage image;
  std::string error;
  if (!kit::PictureToImage(kind, std::span<const uint8_t>(data + 1, size - 1), image, error)) {
    FUZZ_CHECK(!error.empty(), "a refused picture says why");
    return 0;
  }
  kit::Bytes png_bytes;
  FUZZ_CHECK(kit::EncodeIndexedPng(image, png_bytes, error), "every picture makes a PNG");
  if (image.width > 640 || image.height > 480) {
    kit::PngImage refused;
    FUZZ_CHECK(!kit::DecodePng(png_bytes, refused, error),
               "a PNG larger than 640 x 480 is refused");
    return 0;
  }
  kit::PngImage png;
  FUZZ_CHECK(kit::DecodePng(png_bytes, png, error), "the PNG made decodes");
  FUZZ_CHECK(png.indexed && png.pixels == image.pixels, "the PNG holds the picture's pixels");
  if (image.width > 320 || image.height > 200) return 0;
  kit::Bytes picture;
  if (!kit::ImageToPicture(kind, png, false, picture, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    FUZZ_CHECK(false, "the PNG of a picture makes a picture again");
  }
  kit::IndexedImage again;
  FUZZ_CHECK(kit::PictureToImage(kind, picture, again, error), "the picture made decodes");
  FUZZ_CHECK(again.pixels == image.pixels, "picture to PNG to picture keeps the pixels");
  return 0;
}

// PNG images given to the toolkit: any bytes either decode to an image of the size they claim
// or are refused; an image either becomes a picture of the chosen kind (or a font) that decodes
// again, or is refused with a message. The first input byte chooses the kind: 0 S13, 1 BCL,
// 2 planar, 3 the reader font.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/check.h"
#include "kit/formats.h"
#include "kit/picture_png.h"
#include "kit/png_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int choice = data[0] % 4;
  kit::PngImage png;
  std::string error;
  if (!kit::DecodePng(std::span<const uint8_t>(data + 1, size - 1), png, error)) {
    FUZZ_CHECK(!error.empty(), "a refused PNG says why");
    return 0;
  }
  const size_t pixels = size_t(png.width) * size_t(png.height);
  FUZZ_CHECK(png.indexed ? png.pixels.size() == pixels : png.rgba.size() == 4 * pixels,
             "a decoded image holds its width x height pixels");
  if (choice == 3) {
    kit::ReaderFont font;
    if (!kit::ImageToFont(png, font, error)) FUZZ_CHECK(!error.empty(), "a refusal says why");
    return 0;
  }
  const auto kind = static_cast<kit::PictureKind>(choice);
  kit::Bytes picture;
  if (!kit::ImageToPicture(kind, png, false, picture, error)) {
    FUZZ_CHECK(!error.empty(), "a refused image says why");
    return 0;
  }
  kit::IndexedImage again;
  FUZZ_CHECK(kit::PictureToImage(kind, picture, again, error), "the picture made decodes");
  FUZZ_CHECK(again.width == png.width && again.height == png.height, "it keeps the image's size");
  if (png.indexed) FUZZ_CHECK(again.pixels == png.pixels, "an indexed image keeps its pixels");
  return 0;
}

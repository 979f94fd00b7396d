// A planar background that decodes writes back to the same bytes; any other input is refused.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/check.h"
#include "kit/formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  kit::PlanarPicture picture;
  std::string error;
  if (!kit::DecodePlanar(bytes, picture, error)) {
    FUZZ_CHECK(!error.empty(), "a refused picture says why");
    return 0;
  }
  FUZZ_CHECK(picture.pixels.size() == 640 * 480, "a decoded picture fills the 640x480 screen");
  for (uint8_t pixel : picture.pixels) FUZZ_CHECK(pixel < 16, "pixels are colours 0 to 15");
  const kit::Bytes encoded = kit::EncodePlanar(picture);
  FUZZ_CHECK(std::equal(encoded.begin(), encoded.end(), bytes.begin(), bytes.end()),
             "decode then encode gives the same file");
  return 0;
}

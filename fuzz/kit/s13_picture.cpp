// An S13 picture that decodes writes back to the same bytes; any other input is refused.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/check.h"
#include "kit/formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  kit::S13Picture picture;
  std::string error;
  if (!kit::DecodeS13(bytes, picture, error)) {
    FUZZ_CHECK(!error.empty(), "a refused picture says why");
    return 0;
  }
  FUZZ_CHECK(picture.pixels.size() == 64000, "a decoded picture has a whole screen of pixels");
  const kit::Bytes encoded = kit::EncodeS13(picture);
  FUZZ_CHECK(std::equal(encoded.begin(), encoded.end(), bytes.begin(), bytes.end()),
             "decode then encode gives the same file");
  return 0;
}

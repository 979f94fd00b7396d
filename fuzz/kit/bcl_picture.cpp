// A BCL picture that decodes writes back to the same bytes; any other input is refused.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/check.h"
#include "kit/formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  kit::BclPicture picture;
  std::string error;
  if (!kit::DecodeBcl(bytes, picture, error)) {
    FUZZ_CHECK(!error.empty(), "a refused picture says why");
    return 0;
  }
  FUZZ_CHECK(picture.pixels.size() == size_t{picture.width} * picture.height,
             "a decoded picture holds width x height pixels");
  const kit::Bytes encoded = kit::EncodeBcl(picture);
  FUZZ_CHECK(std::equal(encoded.begin(), encoded.end(), bytes.begin(), bytes.end()),
             "decode then encode gives the same file");
  return 0;
}

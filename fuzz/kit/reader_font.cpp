// A reader font that decodes writes back to the same bytes; any other input is refused.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/check.h"
#include "kit/formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  kit::ReaderFont font;
  std::string error;
  if (!kit::DecodeReaderFont(bytes, font, error)) {
    FUZZ_CHECK(!error.empty(), "a refused font says why");
    return 0;
  }
  const kit::Bytes encoded = kit::EncodeReaderFont(font);
  FUZZ_CHECK(std::equal(encoded.begin(), encoded.end(), bytes.begin(), bytes.end()),
             "decode then encode gives the same file");
  return 0;
}

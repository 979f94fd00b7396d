// A level file that decodes writes back to the same bytes and survives the trip through the
// text form unchanged; only an empty file is refused.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/check.h"
#include "kit/formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  kit::LevelFile file;
  std::string error;
  if (!kit::DecodeLevels(bytes, file, error)) {
    FUZZ_CHECK(size == 0 && !error.empty(), "only an empty file is refused, with a message");
    return 0;
  }
  const kit::Bytes encoded = kit::EncodeLevels(file);
  FUZZ_CHECK(std::equal(encoded.begin(), encoded.end(), bytes.begin(), bytes.end()),
             "decode then encode gives the same file");

  const std::string text = kit::FormatLevelsText(file);
  kit::LevelFile parsed;
  if (!kit::ParseLevelsText(text, parsed, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    FUZZ_CHECK(false, "the text form of a decoded level file parses");
  }
  const kit::Bytes again = kit::EncodeLevels(parsed);
  FUZZ_CHECK(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()),
             "file to text to file gives the same file");
  return 0;
}

// Any text either parses as a level file or is refused with a message; what parses formats to
// a text that parses to the same file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/check.h"
#include "kit/formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kit::LevelFile file;
  std::string error;
  if (!kit::ParseLevelsText(text, file, error)) {
    FUZZ_CHECK(!error.empty(), "a refused text says why");
    return 0;
  }
  const kit::Bytes encoded = kit::EncodeLevels(file);
  const std::string formatted = kit::FormatLevelsText(file);
  kit::LevelFile reparsed;
  if (!kit::ParseLevelsText(formatted, reparsed, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    FUZZ_CHECK(false, "the text form of a parsed level file parses");
  }
  FUZZ_CHECK(kit::EncodeLevels(reparsed) == encoded, "text to text gives the same file");
  return 0;
}

// Headless scripts as users write them: any text either parses into events in time order, or
// is refused with a ScriptError naming a line of the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backends/headless/headless.h"
#include "backends/headless/script.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t lines = 1;
  for (char c : text) lines += c == '\n';
  try {
    const headless::ParsedScript script = headless::ParseScript(text, 0);
    uint64_t last = 0;
    for (const auto& event : script.events) {
      FUZZ_CHECK(event.at_ns >= last, "events come in time order");
      FUZZ_CHECK(event.line >= 1 && static_cast<size_t>(event.line) <= lines,
                 "events name a line of the text");
      last = event.at_ns;
    }
    FUZZ_CHECK(script.end_ns >= last, "the script ends after its last event");
  } catch (const headless::ScriptError& error) {
    FUZZ_CHECK(error.line() >= 1 && static_cast<size_t>(error.line()) <= lines,
               "a refusal names a line of the text");
  }
  return 0;
}

// Any text either parses as an article or is refused with a message; what parses formats to a
// text that parses to the same article.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/check.h"
#include "kit/formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kit::Article article;
  std::string error;
  if (!kit::ParseArticleText(text, article, error)) {
    FUZZ_CHECK(!error.empty(), "a refused text says why");
    return 0;
  }
  const kit::Bytes encoded = kit::EncodeArticle(article);
  kit::Article decoded;
  FUZZ_CHECK(kit::DecodeArticle(encoded, decoded, error), "an encoded article decodes");
  const std::string formatted = kit::FormatArticleText(decoded);
  kit::Article reparsed;
  if (!kit::ParseArticleText(formatted, reparsed, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    FUZZ_CHECK(false, "the text form of a parsed article parses");
  }
  const kit::Bytes again = kit::EncodeArticle(reparsed);
  FUZZ_CHECK(again == encoded, "text to file to text to file gives the same file");
  return 0;
}

// Every byte sequence is an article: it decodes, writes back to the same bytes, and survives the
// trip through the text form unchanged.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/check.h"
#include "kit/formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  kit::Article article;
  std::string error;
  FUZZ_CHECK(kit::DecodeArticle(bytes, article, error), "every byte sequence decodes");
  const kit::Bytes encoded = kit::EncodeArticle(article);
  FUZZ_CHECK(std::equal(encoded.begin(), encoded.end(), bytes.begin(), bytes.end()),
             "decode then encode gives the same file");

  const std::string text = kit::FormatArticleText(article);
  kit::Article parsed;
  if (!kit::ParseArticleText(text, parsed, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    FUZZ_CHECK(false, "the text form of a decoded article parses");
  }
  const kit::Bytes again = kit::EncodeArticle(parsed);
  FUZZ_CHECK(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()),
             "file to text to file gives the same file");
  return 0;
}

// The catalogue's text form: any text is read or refused with one line naming the file, and a
// catalogue read is written back to a text that reads as the same catalogue.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/catalogue_text.h"
#include "fuzz/check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  formats::Catalogue catalogue;
  std::string error;
  if (!formats::ParseCatalogueText(text, "catalog.txt", catalogue, error)) {
    FUZZ_CHECK(error.starts_with("catalog.txt") && error.find('\n') == std::string::npos,
               "a refused catalogue gets one line naming its file");
    return 0;
  }
  formats::Catalogue back;
  FUZZ_CHECK(formats::ParseCatalogueText(formats::FormatCatalogueText(catalogue), "x", back, error),
             "a written catalogue reads back");
  FUZZ_CHECK(back.titles == catalogue.titles && back.list_ids == catalogue.list_ids &&
                 back.pictures == catalogue.pictures,
             "and is the same catalogue");
  return 0;
}

// The toolkit's reading of the catalogue sources: any six page files either read into entries
// within the catalogue's limits or are refused with a message.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "fuzz/check.h"
#include "fuzz/kit/page_split.h"
#include "kit/catalogue_sources.h"

namespace {

// The first call makes the directory, and the static keeps its path for the inputs that follow.
// The process id in the name keeps fuzzers running side by side from overwriting each other's
// pages.
const std::filesystem::path& Directory() {
  static const std::filesystem::path directory = [] {
    auto path = std::filesystem::temp_directory_path() /
                ("zorbant-fuzz-catalogue-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    std::atexit([] { std::filesystem::remove_all(Directory()); });
    return path;
  }();
  return directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int page = 0;
  for (const std::string& text : SplitPages(data, size)) {
    // The temporary stream is closed at the end of this statement, so the whole text is in the
    // file before the catalogue is read. Opening truncates, and SplitPages gives six texts for any
    // input, so no page keeps lines from the input before.
    std::ofstream(Directory() / ("page" + std::to_string(++page) + ".txt"), std::ios::binary)
        << text;
  }
  std::vector<kit::CatalogueEntry> entries;
  std::string error;
  if (!kit::ReadCatalogueSources(Directory().string(), entries, error)) {
    FUZZ_CHECK(!error.empty(), "a refused catalogue says why");
    return 0;
  }
  for (const kit::CatalogueEntry& entry : entries) {
    FUZZ_CHECK(entry.page >= 1 && entry.page <= 6, "pages are 1 to 6");
    FUZZ_CHECK(entry.entry >= 0 && entry.entry <= 13, "entries are 0 to 13");
    // List 0 passes as well, being the mark of an entry without a sub-list.
    FUZZ_CHECK(entry.list >= 0 && entry.list <= 25, "sub-lists are 1 to 25");
    for (const kit::CatalogueItem& item : entry.items) {
      FUZZ_CHECK(item.number >= 1 && item.number <= 5, "items are 1 to 5");
    }
  }
  for (const kit::ArticleRef& ref : kit::ArticlesOpened(entries)) {
    FUZZ_CHECK(kit::ArticleFileName(ref).size() == 9, "article names have the form A00-0.dat");
  }
  return 0;
}

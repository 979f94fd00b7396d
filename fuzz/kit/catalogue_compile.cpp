// The shell's catalogue compiler: any six page texts compile to tables of the fixed shape or are
// refused with one line naming the file.
#include <cstddef>
#include <cstdint>

#include "fuzz/check.h"
#include "fuzz/kit/page_split.h"
#include "shell/tools/catalogue_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<catalogue_source::SourceFile> files;
  int page = 0;
  for (std::string& text : SplitPages(data, size)) {
    files.push_back({"page" + std::to_string(++page) + ".txt", std::move(text)});
  }
  catalogue_source::Tables tables;
  std::string error;
  if (!catalogue_source::Compile(files, tables, error)) {
    FUZZ_CHECK(error.starts_with("page") && error.find('\n') == std::string::npos,
               "a refused catalogue gets one line naming its file");
    return 0;
  }
  for (const std::string& title : tables.titles) {
    FUZZ_CHECK(title.size() >= 4 && title.size() <= 23, "titles fit the menu's band");
  }
  for (const std::string& item : tables.items) {
    FUZZ_CHECK(item.empty() || (item.size() >= 3 && item.size() <= 26), "items fit the sub-menu");
  }
  FUZZ_CHECK(!catalogue_source::FormatTables(tables).empty(), "the tables are written");
  return 0;
}

// Build step: compiles the six catalogue page files into catalogue_data.cpp.
// Usage: zorbant_make_catalogue OUTPUT.cpp page1.txt ... page6.txt
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/tools/catalogue_source.h"

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp page1.txt ... page6.txt\n", argv[0]);
    return 2;
  }
  std::vector<catalogue_source::SourceFile> pages;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot be read; the catalogue needs all six page files\n", argv[i]);
      return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    pages.push_back({argv[i], text.str()});
  }
  catalogue_source::Tables tables;
  std::string error;
  if (!catalogue_source::Compile(pages, tables, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // Written beside the target and renamed, so that a failed run never leaves half a file.
  const std::filesystem::path output = argv[1];
  const std::filesystem::path temporary = output.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << catalogue_source::FormatTables(tables);
    if (!out) {
      std::fprintf(stderr, "%s: cannot be written\n", temporary.string().c_str());
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, output, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot be written: %s\n", output.string().c_str(),
                 ec.message().c_str());
    return 1;
  }
  return 0;
}

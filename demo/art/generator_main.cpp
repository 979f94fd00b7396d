// The command line every picture generator shares:
//   <generator> OUTPUT --fonts DIR [--preview PNG]
// The file is written under a temporary name and renamed, so a failed run leaves no half file.
#include <cstdio>
#include <filesystem>
#include <string>

#include "kit/formats.h"
#include "product.h"

int main(int argc, char** argv) {
  std::string output, fonts = ".", preview;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--fonts" && i + 1 < argc) {
      fonts = argv[++i];
    } else if (arg == "--preview" && i + 1 < argc) {
      preview = argv[++i];
    } else if (output.empty() && !arg.starts_with("--")) {
      output = arg;
    } else {
      output.clear();
      break;
    }
  }
  if (output.empty()) {
    std::fprintf(stderr, "usage: %s OUTPUT --fonts DIR [--preview PNG]\n", argv[0]);
    return 2;
  }
  art::Sources sources(fonts);
  const art::Product product = art::Generate(sources);
  std::string error;
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(output).parent_path(), ignored);
  if (!kit::WriteHostFileAtomic(output, art::EncodeProduct(product), error)) {
    std::fprintf(stderr, "%s: %s\n", output.c_str(), error.c_str());
    return 1;
  }
  if (!preview.empty() && !kit::WriteIndexedPng(preview, art::PreviewImage(product), error)) {
    std::fprintf(stderr, "%s: %s\n", preview.c_str(), error.c_str());
    return 1;
  }
  return 0;
}

// Writes the program's icon as PNG files for the desktop's icon theme:
// OUTDIR/NxN/apps/zorbant.png for every size given.
//   make_icons OUTDIR SIZE...
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/common/icon_art.h"

namespace {

// rgba must hold size * size pixels of four bytes, rows from the top without padding. Returns
// false if the file cannot be opened, libpng fails or closing fails.
bool WritePng(const std::filesystem::path& path, int size, const std::vector<uint8_t>& rgba) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool written = false;
  // libpng reports an error by jumping back here with a nonzero value; the block is then skipped,
  // written is still false, and the cleanup below runs on both paths.
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) {
      png_write_row(png, rgba.data() + static_cast<size_t>(y) * size * 4);
    }
    png_write_end(png, info);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  // fclose stands first so that the file is closed even when writing failed; it also flushes, so a
  // full disk can show up only here.
  return std::fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: make_icons OUTDIR SIZE...\n", stderr);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  for (int i = 2; i < argc; ++i) {
    // atoi gives 0 for text that is no number, which the range check refuses.
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "make_icons: %s is not a size from 1 to 1024\n", argv[i]);
      return 2;
    }
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = root / name / "apps";
    std::error_code error;
    // The error is not looked at: without the directory, WritePng cannot open its file and reports
    // the failure.
    std::filesystem::create_directories(dir, error);
    if (!WritePng(dir / "zorbant.png", size, backends::IconPixels(size))) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", (dir / "zorbant.png").c_str());
      return 1;
    }
  }
  return 0;
}

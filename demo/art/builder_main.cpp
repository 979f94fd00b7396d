// Turns the text sources into the program's files through the toolkit's codecs:
//   zorbant-demo-builder article SOURCE.txt OUTPUT.dat
//   zorbant-demo-builder levels levels.txt levels.dat
//   zorbant-demo-builder font reader_font.txt uview1.fnt
// Output is written under a temporary name and renamed, so a failure leaves no half file.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bitmap_font.h"
#include "kit/formats.h"

namespace {

// `out` is assigned only once reading and parsing have succeeded; on failure it stays as it was
// and `error` holds the reason.
bool BuildArticle(const std::string& source, kit::Bytes& out, std::string& error) {
  kit::Bytes text;
  if (!kit::ReadHostFile(source, text, error)) return false;
  kit::Article article;
  if (!kit::ParseArticleText(std::string(text.begin(), text.end()), article, error)) return false;
  out = kit::EncodeArticle(article);
  return true;
}

bool BuildLevels(const std::string& source, kit::Bytes& out, std::string& error) {
  kit::Bytes text;
  if (!kit::ReadHostFile(source, text, error)) return false;
  kit::LevelFile levels;
  if (!kit::ParseLevelsText(std::string(text.begin(), text.end()), levels, error)) return false;
  out = kit::EncodeLevels(levels);
  return true;
}

bool BuildReaderFont(const std::string& source, kit::Bytes& out, std::string& error) {
  art::BitmapFont font;
  if (!art::LoadBitmapFont(source, font, error)) return false;
  // The loops below run over a fixed 8 columns and 12 rows, so the size must match before any
  // glyph is read.
  if (font.width != 8 || font.height != 12) {
    error = "the reader font must be 8x12, not " + std::to_string(font.width) + "x" +
            std::to_string(font.height);
    return false;
  }
  kit::ReaderFont reader;
  for (int code = 0; code < 256; ++code) {
    // Ink() reports an absent glyph as blank, so without this check a gap in the source would
    // become an empty character unnoticed.
    if (!font.present[code]) {
      error = "glyph " + std::to_string(code) + " is missing; the reader needs all 256";
      return false;
    }
    for (int row = 0; row < 12; ++row) {
      uint8_t bits = 0;
      for (int col = 0; col < 8; ++col) {
        // The leftmost pixel takes the highest bit: "#......#" gives 0x80 | 0x01 = 0x81.
        if (font.Ink(static_cast<uint8_t>(code), col, row)) bits |= 0x80 >> col;
      }
      // Twelve bytes a glyph in code order: row 3 of code 65 lands at 12 * 65 + 3 = 783.
      reader.glyphs[12 * code + row] = bits;
    }
  }
  out = kit::EncodeReaderFont(reader);
  return true;
}

}  // namespace

// Exits with 2 for wrong arguments and 1 when converting or writing fails. The output path is not
// touched until the conversion has succeeded.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s article|levels|font SOURCE OUTPUT\n", argv[0]);
    return 2;
  }
  const std::string kind = argv[1], source = argv[2], output = argv[3];
  kit::Bytes bytes;
  std::string error;
  bool ok = false;
  if (kind == "article") {
    ok = BuildArticle(source, bytes, error);
  } else if (kind == "levels") {
    ok = BuildLevels(source, bytes, error);
  } else if (kind == "font") {
    ok = BuildReaderFont(source, bytes, error);
  } else {
    std::fprintf(stderr, "%s: unknown kind '%s'; use article, levels or font\n", argv[0],
                 kind.c_str());
    return 2;
  }
  if (!ok) {
    std::fprintf(stderr, "%s: %s\n", source.c_str(), error.c_str());
    return 1;
  }
  std::error_code ignored;
  // A bare file name has an empty parent path, so an error here need not matter; the write below
  // decides whether the run fails.
  std::filesystem::create_directories(std::filesystem::path(output).parent_path(), ignored);
  if (!kit::WriteHostFileAtomic(output, bytes, error)) {
    std::fprintf(stderr, "%s: %s\n", output.c_str(), error.c_str());
    return 1;
  }
  return 0;
}

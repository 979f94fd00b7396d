// The file formats of an issue, each read into a plain value and written back byte for byte.
// Decoders never trust the input: every limit of a format is checked and reported in `error`.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/host_files.h"

namespace kit {

using Palette256 = std::array<uint8_t, 768>;  // 256 entries of red, green, blue, 0..63 each
using Palette16 = std::array<uint8_t, 48>;    // 16 entries of red, green, blue, 0..63 each

// ---- S13 picture: Palette at 0, 232 unread bytes, 320x200 pixels at 1000 (65000 bytes).
struct S13Picture {
  Palette256 palette{};
  std::array<uint8_t, 232> unread{};  // bytes 768..999, kept for a lossless round trip
  std::vector<uint8_t> pixels;        // 64000, row by row
  std::vector<uint8_t> trailing;      // bytes after 65000, if any
};
bool DecodeS13(std::span<const uint8_t> bytes, S13Picture& picture, std::string& error);
Bytes EncodeS13(const S13Picture& picture);

// ---- Planar picture (layout1.new): 16 colours, then planes 0..3 of 480 rows x 80 bytes.
struct PlanarPicture {
  Palette16 palette{};
  std::vector<uint8_t> pixels;  // 640x480 colour indices 0..15, row by row
  std::vector<uint8_t> trailing;
};
bool DecodePlanar(std::span<const uint8_t> bytes, PlanarPicture& picture, std::string& error);
Bytes EncodePlanar(const PlanarPicture& picture);

// ---- BCL picture: 4 unread bytes, W-1 and H-1 big-endian, 2 unread, Palette, rows.
struct BclPicture {
  std::array<uint8_t, 4> head{};
  std::array<uint8_t, 2> reserved{};
  uint16_t width = 0, height = 0;  // W + 1 and H + 1
  Palette256 palette{};
  std::vector<uint8_t> pixels;  // width x height
  std::vector<uint8_t> trailing;
};
bool DecodeBcl(std::span<const uint8_t> bytes, BclPicture& picture, std::string& error);
Bytes EncodeBcl(const BclPicture& picture);

// ---- ReaderFont (uview1.fnt): 256 glyphs of 12 rows, most significant bit leftmost.
struct ReaderFont {
  std::array<uint8_t, 3072> glyphs{};
  std::vector<uint8_t> trailing;
};
bool DecodeReaderFont(std::span<const uint8_t> bytes, ReaderFont& font, std::string& error);
Bytes EncodeReaderFont(const ReaderFont& font);

// ---- Article file: records of a length byte n (0..60), one more byte, then n text bytes.
// The reader reads the text over the second byte, so that byte is the line's text only for n = 0.
struct ArticleRecord {
  uint8_t length = 0;
  uint8_t second = 0;         // byte 1 of the record, as stored (scrambled)
  std::vector<uint8_t> text;  // the n text bytes, in plain (unscrambled) form
};
struct Article {
  std::vector<ArticleRecord> records;
  std::vector<uint8_t> trailing;  // a record cut short at the end of the file, as stored
};
bool DecodeArticle(std::span<const uint8_t> bytes, Article& article, std::string& error);
Bytes EncodeArticle(const Article& article);
// The article's text form: UTF-8, one line per record; bytes 0..31 and 240..255 as {NNN}, a
// literal { as {{, and {ink N} accepted for the colour code that gives ink N. Errors name the line.
bool ParseArticleText(std::string_view utf8, Article& article, std::string& error);
std::string FormatArticleText(const Article& article);

// ---- levels.dat: one unread byte, then records of 121 entries of 4 bytes.
struct LevelRecord {
  // As seen on screen: [row][column], both 0..10. Tile 255 means no brick.
  std::array<std::array<uint8_t, 11>, 11> tiles{};
  std::array<std::array<uint8_t, 11>, 11> hits{};
  std::array<uint8_t, 121> unused1{}, unused3{};  // entry bytes 1 and 3, in file order
};
struct LevelFile {
  uint8_t first = 0;
  std::vector<LevelRecord> levels;
  std::vector<uint8_t> trailing;  // a partial record at the end, kept as it is
};
bool DecodeLevels(std::span<const uint8_t> bytes, LevelFile& file, std::string& error);
Bytes EncodeLevels(const LevelFile& file);
// The levels' text form (see kit/README.md); errors name the line.
bool ParseLevelsText(std::string_view text, LevelFile& file, std::string& error);
std::string FormatLevelsText(const LevelFile& file);

// ---- PNG: indexed images with their palette (8-bit values), and any PNG read to RGBA.
struct IndexedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;       // width x height indices
  std::vector<uint8_t> palette_rgb;  // 3 bytes per entry, 8-bit values
};
bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string& error);
bool ReadIndexedPng(const std::string& path, IndexedImage& image, std::string& error);

// 6-bit adapter levels to 8-bit: v * 255 / 63, rounded.
constexpr uint8_t Level6To8(uint8_t v) {
  return static_cast<uint8_t>(((v & 63) * 255 + 31) / 63);
}

}  // namespace kit

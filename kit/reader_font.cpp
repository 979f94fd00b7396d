/*
 * Splits a reader font file into its fixed block of glyph bytes and whatever follows, and joins
 * the two again unchanged; input shorter than the glyph block is refused.
 */
#include <algorithm>

#include "kit/byte_reader.h"
#include "kit/formats.h"

namespace kit {

bool DecodeReaderFont(std::span<const uint8_t> bytes, ReaderFont& font, std::string& error) {
  if (bytes.size() < font.glyphs.size()) {
    error = ShortFileMessage(bytes.size(), font.glyphs.size(), "a reader font");
    return false;
  }
  std::copy_n(bytes.begin(), font.glyphs.size(), font.glyphs.begin());
  font.trailing.assign(bytes.begin() + font.glyphs.size(), bytes.end());
  return true;
}

Bytes EncodeReaderFont(const ReaderFont& font) {
  Bytes out(font.glyphs.begin(), font.glyphs.end());
  out.insert(out.end(), font.trailing.begin(), font.trailing.end());
  return out;
}

}  // namespace kit

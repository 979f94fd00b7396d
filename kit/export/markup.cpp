/*
 * Converts text and raw bytes into forms that markup and JSON can carry. The functions share no
 * state, and each builds a new string in one pass over its input.
 */
#include "kit/export/markup.h"

#include <cstdint>
#include <cstdio>

#include "kit/utf8.h"

namespace kit::exporter {

// Each input character is replaced once, so the '&' of an inserted reference is not escaped again.
std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string ValidUtf8(std::string_view text) {
  std::string out;
  size_t offset = 0;
  while (offset < text.size()) {
    char32_t character = 0;
    if (DecodeUtf8(text, offset, character)) {
      AppendUtf8(out, character);
    } else {
      // The extra step keeps the loop moving when nothing was decoded.
      AppendUtf8(out, U'\uFFFD');
      ++offset;
    }
  }
  return out;
}

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts to uint8_t stop bytes from 0x80 up being sign-extended over their neighbours'
    // bits.
    const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                       uint8_t(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += kDigits[(v >> shift) & 63];
  }
  // One or two bytes are left over: "M" gives "TQ==" and "Ma" gives "TWE=".
  if (i < bytes.size()) {
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
    if (i + 1 < bytes.size()) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

}  // namespace kit::exporter

/*
 * Makes text fit for a message in two independent steps, one escaping control bytes and one
 * shortening.
 */
#include "formats/message_text.h"

#include <cstdio>

namespace formats {

std::string EscapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      // Backslash, x, two digits and the closing zero make five: byte 0x1B becomes \x1B.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Excerpt(std::string_view word, size_t most) {
  if (word.size() <= most) return std::string(word);
  // Not inside a UTF-8 sequence: back up over continuation bytes.
  size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
  // The dots come on top of the bytes that most allows.
  return std::string(word.substr(0, cut)) + "...";
}

}  // namespace formats

// UTF-8 decoding and encoding of single characters, for the toolkit's text forms.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// Decodes the character at text[offset] and advances offset past it; false (offset unchanged)
// for a malformed, overlong or surrogate sequence.
bool DecodeUtf8(std::string_view text, size_t& offset, char32_t& character);
void AppendUtf8(std::string& out, char32_t character);

}  // namespace kit

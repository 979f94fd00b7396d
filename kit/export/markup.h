// Escaping text for the formats an export writes: HTML and XHTML, and names from the host that
// may not be valid UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace kit::exporter {

// &, <, >, " and ' as character references: safe in element content and quoted attributes.
std::string EscapeHtml(std::string_view text);
// Bytes that are not UTF-8 become U+FFFD.
std::string ValidUtf8(std::string_view text);
// Base64 with padding.
std::string Base64(std::string_view bytes);

}  // namespace kit::exporter

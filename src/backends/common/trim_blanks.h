// Blanks around a line's words in the text files a person edits (settings, scripts,
// user-dirs.dirs): spaces, tabs, and the carriage return a Windows editor leaves.
#pragma once
#include <string_view>

namespace backends {

inline bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

inline std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace backends

// The demo's font sources read as plain rows of '#' and '.', for checking what was drawn from
// them against the sources themselves.
#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace demo_test {

// code -> the glyph's rows.
inline std::map<int, std::vector<std::string>> ReadFontSource(const std::filesystem::path& path) {
  std::map<int, std::vector<std::string>> glyphs;
  std::ifstream in(path);
  std::string line;
  int code = -1;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("glyph ", 0) == 0) {
      code = std::stoi(line.substr(6));
      glyphs[code];
    } else if (code >= 0 && !line.empty() && line.find_first_not_of("#.") == std::string::npos) {
      glyphs[code].push_back(line);
    }
  }
  return glyphs;
}

}  // namespace demo_test

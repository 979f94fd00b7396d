// The catalogue's six page files travel as one input, separated by form feeds, so that the
// mutations can reach every page and the line structure between them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::string> SplitPages(const uint8_t* data, size_t size) {
  std::vector<std::string> pages(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\f') {
      if (pages.size() == 6) break;
      pages.emplace_back();
    } else {
      pages.back() += static_cast<char>(data[i]);
    }
  }
  pages.resize(6);
  return pages;
}

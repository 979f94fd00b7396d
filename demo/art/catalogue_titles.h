// The menu titles and sub-list items as the catalogue sources give them, for the
// previews that show the menu pages as the program composes them.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace art {

struct CatalogueEntry {
  std::string title;               // code page 437
  std::vector<std::string> items;  // the sub-list, empty when the entry has none
};

using CataloguePage = std::array<CatalogueEntry, 14>;

// Reads page<page>.txt from the directory; entries it does not name stay empty.
bool LoadCataloguePage(const std::string& dir, int page, CataloguePage& out, std::string& error);

}  // namespace art

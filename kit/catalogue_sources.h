// The catalogue's source files (page1.txt .. page6.txt), read to learn which articles the
// program can open, so the checker does not need the program itself.
#pragma once
#include <string>
#include <vector>

namespace kit {

struct CatalogueItem {
  int number = 0;  // 1..5
  std::string text;
};

struct CatalogueEntry {
  int page = 0;   // 1..6
  int entry = 0;  // 0..13
  int list = 0;   // 0: no sub-list
  std::string title;
  std::vector<CatalogueItem> items;
};

struct ArticleRef {
  int page = 0, entry = 0, sub = 0;
};

// Reads DIR/page1.txt .. DIR/page6.txt. Errors name the file and line.
bool ReadCatalogueSources(const std::string& directory, std::vector<CatalogueEntry>& entries,
                          std::string& error);
// The catalogue's shape when its sources are not at hand: every entry, and for the entries that
// have a sub-list that many numbered items (without texts).
std::vector<CatalogueEntry> FixedCatalogueShape();
// The articles that a catalogue opens: every entry without a sub-list, and every non-empty item
// of a sub-list except the two items of the game's entry that start the game.
std::vector<ArticleRef> ArticlesOpened(const std::vector<CatalogueEntry>& entries);
// "A00-0.dat" for page 1, entry 0, sub-item 0.
std::string ArticleFileName(const ArticleRef& ref);

}  // namespace kit

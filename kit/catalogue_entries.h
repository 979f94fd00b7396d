// The issue's catalogue as the toolkit's commands use it: found where the program finds it, its
// entries and items with their texts in UTF-8, and the articles it opens.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/catalogue.h"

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
  std::vector<CatalogueItem> items;  // the non-empty ones
};

struct ArticleRef {
  int page = 0, entry = 0, sub = 0;
};

struct IssueCatalogue {
  formats::Catalogue catalogue;
  std::filesystem::path origin;    // the file it was read from
  std::vector<std::string> notes;  // how it was found
  std::vector<CatalogueEntry> entries;
};

// As the program finds it: the given file, else catalog.txt in the issue directory, else the
// magazine's program file there. False with the one line that says why there is none.
bool FindIssueCatalogue(const std::string& issue_dir, const std::optional<std::string>& given,
                        IssueCatalogue& found, std::string& error);

// The 84 entries in order, texts converted to UTF-8.
std::vector<CatalogueEntry> EntriesOf(const formats::Catalogue& catalogue);
// The articles that a catalogue opens: every entry without a sub-list, and every non-empty item
// of a sub-list except the two items of the game's entry that start the game.
std::vector<ArticleRef> ArticlesOpened(const std::vector<CatalogueEntry>& entries);
// "A00-0.dat" for page 1, entry 0, sub-item 0.
std::string ArticleFileName(const ArticleRef& ref);

}  // namespace kit

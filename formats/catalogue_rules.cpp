/*
 * Compares a catalogue with the magazine's structure and collects the differences as findings.
 * Checker visits all entries first, then all sub-lists, because the entries count in users_ how
 * often each list is opened and the list checks read that count. A finding is a warning where the
 * text or structure merely departs from the magazine, and an error where the menus would cut a
 * text or open an empty sub-menu. The findings keep the order of the checks.
 */
#include "formats/catalogue_rules.h"

#include <string_view>

namespace formats {

namespace {

// Lengths are in bytes, which equal characters in code page 437.
constexpr size_t kTitleMin = 4, kTitleMax = 23;
constexpr size_t kItemMin = 3, kItemMax = 26;

struct ListPlace {
  int page, entry, list, items;
};
// The row {3, 2, 7, 5} says that page 3 entry 2 opens sub-list 7, which has 5 items. List numbers
// do not simply follow the menu order: page 3 entry 5 opens list 11 and entry 6 list 9. Each list
// from 1 to 25 stands here once.
constexpr ListPlace kListPlaces[] = {
    {1, 3, 1, 5},  {1, 6, 2, 2},  {2, 4, 3, 2},  {2, 5, 4, 3},   {2, 6, 5, 3},
    {3, 0, 6, 3},  {3, 2, 7, 5},  {3, 3, 8, 3},  {3, 5, 11, 5},  {3, 6, 9, 4},
    {3, 7, 10, 5}, {4, 7, 12, 2}, {5, 0, 25, 5}, {5, 5, 13, 2},  {5, 6, 14, 4},
    {5, 7, 15, 5}, {5, 8, 16, 5}, {5, 9, 17, 5}, {5, 11, 18, 5}, {6, 0, 19, 4},
    {6, 1, 20, 3}, {6, 6, 21, 3}, {6, 7, 22, 5}, {6, 8, 23, 3},  {6, 9, 24, 2},
};

// 0 means no sub-list, as in Catalogue::ListId, so the two can be compared directly.
int UsualList(int page, int entry) {
  for (const ListPlace& place : kListPlaces) {
    if (place.page == page && place.entry == entry) return place.list;
  }
  return 0;
}

int UsualItems(int list) {
  for (const ListPlace& place : kListPlaces) {
    if (place.list == list) return place.items;
  }
  return 0;
}

// The title font's characters: letters, digits, a few signs, the German umlauts and the space.
bool InTitleFont(char c) {
  // Where char is signed, code 132 would be -124 and match none of the umlaut numbers below; hence
  // the cast.
  const auto code = static_cast<uint8_t>(c);
  if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
      (code >= '0' && code <= '9') || code == ' ' || code == '\'') {
    return true;
  }
  if (std::string_view(".,;:!?\"+-*/[]()><").find(c) != std::string_view::npos) return true;
  for (uint8_t umlaut : {132, 148, 129, 142, 153, 154, 225}) {
    if (code == umlaut) return true;
  }
  return false;
}

std::string EntryName(int page, int entry) {
  return "page " + std::to_string(page) + " entry " + std::to_string(entry);
}

// Good for one Run: the counts in users_ are not reset, and the findings are moved out to the
// caller. It refers to the catalogue without copying it, so the catalogue must live as long as the
// checker.
class Checker {
 public:
  explicit Checker(const Catalogue& catalogue) : c_(catalogue) {}

  std::vector<CatalogueFinding> Run() {
    for (int page = 1; page <= kCataloguePages; ++page) {
      for (int entry = 0; entry < kEntriesPerPage; ++entry) CheckEntry(page, entry);
    }
    for (int list = 1; list <= kSubLists; ++list) CheckList(list);
    return std::move(findings_);
  }

 private:
  void Warn(const std::string& message) { findings_.push_back({false, message}); }
  void Error(const std::string& message) { findings_.push_back({true, message}); }

  void CheckText(const std::string& where, std::string_view what, std::string_view text, size_t min,
                 size_t max) {
    if (text.size() < min || text.size() > max) {
      Warn(where + ": the " + std::string(what) + " has " + std::to_string(text.size()) +
           " characters; the magazine's have " + std::to_string(min) + " to " +
           std::to_string(max));
    }
    // One warning covers the whole text, however many characters the font lacks.
    for (char c : text) {
      if (!InTitleFont(c)) {
        Warn(where + ": the " + std::string(what) +
             " holds characters that the title font does not have; they show as blanks");
        break;
      }
    }
  }

  void CheckEntry(int page, int entry) {
    const std::string where = EntryName(page, entry);
    const std::string_view title = c_.Title(page, entry);
    CheckText(where, "title", title, kTitleMin, kTitleMax);
    // Comes on top of the length warning: a title of 24 or 25 characters only warns, one of 26
    // gives both a warning and an error.
    if (title.size() > kTitleShownCharacters) {
      Error(where + ": the title has " + std::to_string(title.size()) +
            " characters; the menu shows the first " + std::to_string(kTitleShownCharacters));
    }
    const int list = c_.ListId(page, entry);
    const int usual = UsualList(page, entry);
    if (list != usual) {
      Warn(where + (list == 0 ? ": has no sub-list" : ": has sub-list " + std::to_string(list)) +
           (usual == 0 ? "; in the magazine it has none"
                       : "; in the magazine it has sub-list " + std::to_string(usual)));
    }
    if (list == 0) return;
    // The test sees the count before this entry, so the warning comes at the second entry and is
    // not repeated at a third.
    if (users_[list]++ == 1) Warn("sub-list " + std::to_string(list) + " opens from two entries");
  }

  void CheckList(int list) {
    const std::string where = "sub-list " + std::to_string(list);
    // A list that nothing opens gets this one warning; its items are not examined.
    if (users_[list] == 0) {
      Warn(where + ": no entry opens it");
      return;
    }
    int count = 0;
    bool gap = false;
    for (int item = 1; item <= kItemsPerList; ++item) {
      const std::string_view text = c_.Item(list, item);
      if (text.empty()) continue;
      ++count;
      // With items 1, 2 and 4 filled, item 4 finds item 3 empty and sets gap. Empty items after
      // the last filled one do not count as a gap.
      gap = gap || (item > 1 && c_.Item(list, item - 1).empty());
      const std::string item_where = where + " item " + std::to_string(item);
      CheckText(item_where, "item", text, kItemMin, kItemMax);
      if (text.size() > kItemShownCharacters) {
        Error(item_where + ": the item has " + std::to_string(text.size()) +
              " characters; the sub-menu shows the first " + std::to_string(kItemShownCharacters));
      }
    }
    // Returns here so that an empty list is not also reported for its number of items.
    if (count == 0) {
      Error(where + ": has no items, so its sub-menu would be empty");
      return;
    }
    if (gap) Warn(where + ": an empty item stands before the last; the sub-menu skips the last");
    if (count != UsualItems(list)) {
      Warn(where + ": has " + std::to_string(count) + " items; in the magazine it has " +
           std::to_string(UsualItems(list)));
    }
    if (list == kGameList) {
      for (int item = 1; item <= 3; ++item) {
        // Items count from 1 and kGameItems from 0, hence the shift; the texts must match exactly,
        // including case.
        if (c_.Item(list, item) != kGameItems[item - 1]) {
          Warn(where + " item " + std::to_string(item) + ": the game's list holds \"" +
               std::string(kGameItems[item - 1]) + "\" here" +
               (item >= 2 ? "; items 2 and 3 of page 3 entry 0 start the game whatever they say"
                          : ""));
        }
      }
    }
  }

  const Catalogue& c_;
  std::vector<CatalogueFinding> findings_;
  // Indexed by list number, with slot 0 unused. The stored ids index it directly, so they must not
  // exceed kSubLists, a limit CatalogueFromTables enforces.
  int users_[kSubLists + 1] = {};
};

}  // namespace

std::vector<CatalogueFinding> CheckCatalogue(const Catalogue& catalogue) {
  return Checker(catalogue).Run();
}

}  // namespace formats

// The table of contents: six menu pages of fourteen titled entries, 25 sub-lists of up
// to five items, and which articles have pictures. Shared by the program and the toolkit.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

constexpr int kCataloguePages = 6;
constexpr int kEntriesPerPage = 14;
constexpr int kCatalogueEntries = kCataloguePages * kEntriesPerPage;  // 84
constexpr int kSubLists = 25;
constexpr int kItemsPerList = 5;
constexpr int kSubListItems = kSubLists * kItemsPerList;  // 125
// The longest text the string form holds: a length byte and up to 255 characters.
constexpr size_t kLongestCatalogueText = 255;

// The entry whose sub-list starts the mini-game, and the items that list always holds.
constexpr int kGamePage = 3, kGameEntry = 0, kGameList = 6;
constexpr std::string_view kGameItems[] = {"Spiel-Anleitung", "Starte ab Level 1",
                                           "Starte ab Levelcode"};

constexpr int kPictureButtons = 5;
constexpr uint8_t kNoPicture = 255;

// An article with picture buttons: (page, entry, sub) and the picture of each button.
struct PictureArticle {
  int page = 0, entry = 0, sub = 0;
  std::array<uint8_t, kPictureButtons> buttons{kNoPicture, kNoPicture, kNoPicture, kNoPicture,
                                               kNoPicture};
  bool operator==(const PictureArticle&) const = default;
};

// The table the magazine has always had: three articles with pictures.
const std::vector<PictureArticle>& UsualPictureTable();

struct Catalogue {
  // Entry (page 1..6, entry 0..13) is number (page - 1) x 14 + entry. Texts are code page 437.
  std::array<std::string, kCatalogueEntries> titles;
  // 0: no sub-list, else its number 1..25.
  std::array<uint8_t, kCatalogueEntries> list_ids{};
  // Item i (1..5) of list d (1..25) is number (d - 1) x 5 + i - 1; empty for an empty item.
  std::array<std::string, kSubListItems> items;
  // The articles with pictures, when the catalogue names them; else the usual table holds.
  std::optional<std::vector<PictureArticle>> pictures;

  // Empty, 0 or empty outside the tables.
  std::string_view Title(int page, int entry) const;
  uint8_t ListId(int page, int entry) const;
  std::string_view Item(int list, int item) const;
  // The picture buttons of an article: all kNoPicture unless the table names it.
  std::array<uint8_t, kPictureButtons> PictureButtonsOf(int page, int entry, int sub) const;
  const std::vector<PictureArticle>& PictureTable() const;

  bool operator==(const Catalogue&) const = default;
};

constexpr int EntryNumber(int page, int entry) {
  return (page - 1) * kEntriesPerPage + entry;
}
constexpr int ItemNumber(int list, int item) {
  return (list - 1) * kItemsPerList + (item - 1);
}

}  // namespace formats

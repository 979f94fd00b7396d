// The table of contents as the menus use it: six pages of fourteen entries, and 25
// sub-lists of up to five items. Texts are in code page 437. Read from the issue at the start.
#pragma once
#include <cstdint>
#include <string_view>

#include "formats/catalogue.h"

constexpr int kPages = formats::kCataloguePages;
constexpr int kEntriesPerPage = formats::kEntriesPerPage;
constexpr int kSubLists = formats::kSubLists;
constexpr int kItemsPerList = formats::kItemsPerList;

// Reads the catalogue (ending the program when it has none) and gives the reader its
// articles with pictures.
void LoadCatalogue();
// The same with a catalogue at hand.
void SetCatalogue(formats::Catalogue catalogue);

// Title of entry (page 1..6, entry 0..13).
std::string_view CatalogueTitle(int page, int entry);
// 0 when the entry has no sub-list, else its list number 1..25.
uint8_t SubListId(int page, int entry);
// Item 1..5 of list 1..25; empty for an empty item.
std::string_view SubListItem(int list, int item);

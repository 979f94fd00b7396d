// The table of contents built into the program: six pages of fourteen entries, and 25 sub-lists
// of up to five items. Texts are in code page 437. Generated from the catalogue sources.
#pragma once
#include <cstdint>
#include <string_view>

constexpr int kPages = 6;
constexpr int kEntriesPerPage = 14;
constexpr int kSubLists = 25;
constexpr int kItemsPerList = 5;

// Title of entry (page 1..6, entry 0..13).
std::string_view CatalogueTitle(int page, int entry);
// 0 when the entry has no sub-list, else its list number 1..25.
uint8_t SubListId(int page, int entry);
// Item 1..5 of list 1..25; empty for an empty item.
std::string_view SubListItem(int list, int item);

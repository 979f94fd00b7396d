// The catalogue's three tables, compiled in from the catalogue sources at build time.
#pragma once
#include <cstdint>
#include <string_view>

#include "shell/catalogue.h"

constexpr int kCatalogueEntries = kPages * kEntriesPerPage;  // 84
constexpr int kSubListItems = kSubLists * kItemsPerList;     // 125

// Entry (page, entry) is number (page - 1) x 14 + entry; item i of list d is (d - 1) x 5 + i - 1.
extern const std::string_view CatalogueTitles[kCatalogueEntries];
extern const uint8_t SubListIds[kCatalogueEntries];
extern const std::string_view SubLists[kSubListItems];

#include "shell/catalogue.h"

#include "shell/catalogue_tables.h"

namespace {

bool ValidEntry(int page, int entry) {
  return page >= 1 && page <= kPages && entry >= 0 && entry < kEntriesPerPage;
}

int EntryNumber(int page, int entry) {
  return (page - 1) * kEntriesPerPage + entry;
}

}  // namespace

std::string_view CatalogueTitle(int page, int entry) {
  return ValidEntry(page, entry) ? CatalogueTitles[EntryNumber(page, entry)] : std::string_view{};
}

uint8_t SubListId(int page, int entry) {
  return ValidEntry(page, entry) ? SubListIds[EntryNumber(page, entry)] : 0;
}

std::string_view SubListItem(int list, int item) {
  if (list < 1 || list > kSubLists || item < 1 || item > kItemsPerList) return {};
  return SubLists[(list - 1) * kItemsPerList + (item - 1)];
}

/*
 * Keeps the one catalogue behind the menu lookups. Loading goes through SetCatalogue, so the
 * reader's picture table is replaced along with it.
 */
#include "shell/catalogue.h"

#include <utility>

#include "machine/issue_catalogue.h"
#include "reader/reader.h"

namespace {

// Built on first use, so it exists whichever function asks first.
formats::Catalogue& TheCatalogue() {
  static formats::Catalogue catalogue;
  return catalogue;
}

}  // namespace

void LoadCatalogue() {
  SetCatalogue(machine::ReadIssueCatalogue());
}

void SetCatalogue(formats::Catalogue catalogue) {
  // The table must be taken before the move below empties catalogue.
  SetPictureArticles(catalogue.PictureTable());
  TheCatalogue() = std::move(catalogue);
}

std::string_view CatalogueTitle(int page, int entry) {
  return TheCatalogue().Title(page, entry);
}

uint8_t SubListId(int page, int entry) {
  return TheCatalogue().ListId(page, entry);
}

std::string_view SubListItem(int list, int item) {
  return TheCatalogue().Item(list, item);
}

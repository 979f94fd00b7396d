/*
 * Answers lookups by menu position, giving empty values for positions outside the tables instead
 * of indexing the arrays. Picture lookups go through PictureTable, which prefers the catalogue's
 * own table to the usual one.
 */
#include "formats/catalogue.h"

namespace formats {

namespace {

bool ValidEntry(int page, int entry) {
  return page >= 1 && page <= kCataloguePages && entry >= 0 && entry < kEntriesPerPage;
}

}  // namespace

const std::vector<PictureArticle>& UsualPictureTable() {
  static const std::vector<PictureArticle> table = {
      {6, 11, 0, {6, 7, 8, 9, 10}},
      {3, 2, 1, {1, 2, 3, 4, kNoPicture}},
      {2, 13, 0, {0, kNoPicture, kNoPicture, kNoPicture, kNoPicture}},
  };
  return table;
}

// Page 2 entry 3 is title 14 + 3 = 17. The view points into the catalogue and must not outlive it.
std::string_view Catalogue::Title(int page, int entry) const {
  return ValidEntry(page, entry) ? std::string_view(titles[EntryNumber(page, entry)])
                                 : std::string_view{};
}

uint8_t Catalogue::ListId(int page, int entry) const {
  return ValidEntry(page, entry) ? list_ids[EntryNumber(page, entry)] : 0;
}

std::string_view Catalogue::Item(int list, int item) const {
  if (list < 1 || list > kSubLists || item < 1 || item > kItemsPerList) return {};
  return items[ItemNumber(list, item)];
}

// Only an absent table falls back: an empty one stands, and means that no article has pictures.
const std::vector<PictureArticle>& Catalogue::PictureTable() const {
  return pictures ? *pictures : UsualPictureTable();
}

std::array<uint8_t, kPictureButtons> Catalogue::PictureButtonsOf(int page, int entry,
                                                                 int sub) const {
  for (const PictureArticle& article : PictureTable()) {
    if (article.page == page && article.entry == entry && article.sub == sub) {
      return article.buttons;
    }
  }
  // A default article carries kNoPicture in all its buttons.
  return PictureArticle{}.buttons;
}

}  // namespace formats

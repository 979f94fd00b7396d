// The built demo issue's catalogue, as the program reads it, holds the table of contents the menus
// are made for, and every article the menus can open is in the issue.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "formats/catalogue_find.h"
#include "shell/catalogue.h"

namespace {

namespace fs = std::filesystem;
const fs::path kIssue = ZORBANT_DEMO_ISSUE_DIR;

// (page, entry) -> (list, non-empty items) for every entry with a sub-list.
const std::map<std::pair<int, int>, std::pair<int, int>> kSubLists = {
    {{1, 3}, {1, 5}},  {{1, 6}, {2, 2}},  {{2, 4}, {3, 2}},  {{2, 5}, {4, 3}},   {{2, 6}, {5, 3}},
    {{3, 0}, {6, 3}},  {{3, 2}, {7, 5}},  {{3, 3}, {8, 3}},  {{3, 5}, {11, 5}},  {{3, 6}, {9, 4}},
    {{3, 7}, {10, 5}}, {{4, 7}, {12, 2}}, {{5, 0}, {25, 5}}, {{5, 5}, {13, 2}},  {{5, 6}, {14, 4}},
    {{5, 7}, {15, 5}}, {{5, 8}, {16, 5}}, {{5, 9}, {17, 5}}, {{5, 11}, {18, 5}}, {{6, 0}, {19, 4}},
    {{6, 1}, {20, 3}}, {{6, 6}, {21, 3}}, {{6, 7}, {22, 5}}, {{6, 8}, {23, 3}},  {{6, 9}, {24, 2}},
};

// The space and the 87 characters of the title font, in code page 437.
bool InTitleFont(unsigned char c) {
  // The 87 characters are 52 letters, 10 digits, these 18 signs and the 7 codes below; the space
  // is let through apart. A sign added to the font has to be added here too, or titles that use it
  // fail.
  static const std::string signs = ".,;:!?\"+-*/[]()><'";
  // These code page 437 values are the German umlauts in both cases and the sharp s. They are
  // above 127, so the parameter is unsigned: as a negative char they would match nothing here.
  static const std::set<unsigned char> extra = {132, 148, 129, 142, 153, 154, 225};
  return c == ' ' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         signs.find(static_cast<char>(c)) != std::string::npos || extra.count(c) != 0;
}

// Empty text passes, so the callers settle length or emptiness themselves.
bool AllInTitleFont(std::string_view text) {
  for (unsigned char c : text) {
    if (!InTitleFont(c)) return false;
  }
  return true;
}

// The issue's catalogue, as the program takes it in.
void LoadTheIssuesCatalogue() {
  formats::CatalogueFound found = formats::FindCatalogue(kIssue, std::nullopt);
  // Ends this helper before the empty optional is dereferenced below, and prints the finder's own
  // reason.
  ASSERT_TRUE(found.catalogue) << found.error;
  EXPECT_EQ(found.origin.filename(), "catalog.txt");
  // The catalogue becomes shared state that CatalogueTitle, SubListId and SubListItem are then
  // asked about, so each test loads it first and can run alone.
  SetCatalogue(std::move(*found.catalogue));
}

// Builds the name by overwriting a pattern: page 5, entry 11, item 4 gives "E11-4.dat". Pages
// count from 1, entries from 0, and sub 0 stands for an entry without a sub-list. There is room
// for two digits of entry and one of item, so an item above 9 would give a wrong character.
std::string ArticleFile(int page, int entry, int sub) {
  std::string name = "X00-0.dat";
  name[0] = static_cast<char>('A' + page - 1);
  name[1] = static_cast<char>('0' + entry / 10);
  name[2] = static_cast<char>('0' + entry % 10);
  name[4] = static_cast<char>('0' + sub);
  return name;
}

TEST(DemoCatalogue, TitlesAndSubListsStandWhereTheMenusExpectThem) {
  LoadTheIssuesCatalogue();
  std::set<int> lists_seen;
  for (int page = 1; page <= kPages; ++page) {
    for (int entry = 0; entry < kEntriesPerPage; ++entry) {
      SCOPED_TRACE("page " + std::to_string(page) + " entry " + std::to_string(entry));
      std::string_view title = CatalogueTitle(page, entry);
      EXPECT_GE(title.size(), 4u);
      EXPECT_LE(title.size(), 23u);
      EXPECT_TRUE(AllInTitleFont(title)) << title;

      // The table is checked in both directions: an entry missing from it must have list 0, so a
      // sub-list too many fails just as a missing one does.
      auto expected = kSubLists.find({page, entry});
      int list = SubListId(page, entry);
      if (expected == kSubLists.end()) {
        EXPECT_EQ(list, 0);
        continue;
      }
      EXPECT_EQ(list, expected->second.first);
      EXPECT_TRUE(lists_seen.insert(list).second) << "list " << list << " used twice";
      int count = 0;
      // Items must fill a list from the front. With "a", "", "b" the third item fails, since it
      // follows a gap; empty items at the end are fine.
      bool empty_seen = false;
      for (int item = 1; item <= kItemsPerList; ++item) {
        std::string_view text = SubListItem(list, item);
        if (text.empty()) {
          empty_seen = true;
          continue;
        }
        EXPECT_FALSE(empty_seen) << "item " << item << " follows an empty one";
        ++count;
        EXPECT_GE(text.size(), 3u);
        EXPECT_LE(text.size(), 26u);
        EXPECT_TRUE(AllInTitleFont(text)) << text;
        // In these lists each item has exactly the shortest length allowed, and in list 13 exactly
        // the longest, so both ends of the 3 to 26 range occur in the issue.
        if (list == 11 || list == 18) {
          EXPECT_EQ(text.size(), 3u) << text;
        }
        if (list == 13) {
          EXPECT_EQ(text.size(), 26u) << text;
        }
      }
      EXPECT_EQ(count, expected->second.second);
    }
  }
  // One id for each of the table's 25 entries; the insert above has already refused repeats.
  EXPECT_EQ(lists_seen.size(), 25u);
  EXPECT_EQ(SubListItem(6, 1), "Spiel-Anleitung");
  EXPECT_EQ(SubListItem(6, 2), "Starte ab Level 1");
  EXPECT_EQ(SubListItem(6, 3), "Starte ab Levelcode");
}

TEST(DemoCatalogue, EveryArticleTheMenusOpenIsInTheIssue) {
  LoadTheIssuesCatalogue();
  int articles = 0;
  for (int page = 1; page <= kPages; ++page) {
    for (int entry = 0; entry < kEntriesPerPage; ++entry) {
      int list = SubListId(page, entry);
      // Without a sub-list the entry opens an article itself, whose file has 0 in the item's
      // place.
      if (list == 0) {
        ++articles;
        EXPECT_TRUE(fs::is_regular_file(kIssue / "texte" / ArticleFile(page, entry, 0)))
            << ArticleFile(page, entry, 0);
        continue;
      }
      for (int item = 1; item <= kItemsPerList; ++item) {
        if (SubListItem(list, item).empty()) continue;
        if (page == 3 && entry == 0 && item >= 2) continue;  // these two start the game
        ++articles;
        EXPECT_TRUE(fs::is_regular_file(kIssue / "texte" / ArticleFile(page, entry, item)))
            << ArticleFile(page, entry, item);
      }
    }
  }
  // The item counts in kSubLists add up to 93; less the two that start the game, 91 articles come
  // from sub-lists and the other 59 from entries without one. The fixed total also keeps the test
  // from passing when the loops find too little.
  EXPECT_EQ(articles, 150);
}

}  // namespace

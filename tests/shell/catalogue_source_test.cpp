// The catalogue's build step: which page files it accepts, and how it names what is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/catalogue.h"
#include "shell/tools/catalogue_source.h"

namespace {

using catalogue_source::SourceFile;
using catalogue_source::Tables;

// Says that entry `entry` of page `page` carries sub-list `list` with `items` items. Pages and
// lists count from 1, entries from 0.
struct ListPlace {
  int page, entry, list, items;
};
// The numbers 1 to 25 occur once each, but not in page order: list 11 comes before 9 and 10 on
// page 3, and list 25 opens page 5. The fault cases below depend on these rows, because a changed
// item count shifts the line numbers they expect.
const ListPlace kLists[] = {
    {1, 3, 1, 5},  {1, 6, 2, 2},  {2, 4, 3, 2},  {2, 5, 4, 3},   {2, 6, 5, 3},
    {3, 0, 6, 3},  {3, 2, 7, 5},  {3, 3, 8, 3},  {3, 5, 11, 5},  {3, 6, 9, 4},
    {3, 7, 10, 5}, {4, 7, 12, 2}, {5, 0, 25, 5}, {5, 5, 13, 2},  {5, 6, 14, 4},
    {5, 7, 15, 5}, {5, 8, 16, 5}, {5, 9, 17, 5}, {5, 11, 18, 5}, {6, 0, 19, 4},
    {6, 1, 20, 3}, {6, 6, 21, 3}, {6, 7, 22, 5}, {6, 8, 23, 3},  {6, 9, 24, 2},
};
// The texts of list 6, indexed by item number less one. The game's list has fixed wording, so a
// plain "Punkt 2" would be refused there.
const char* const kGameItems[] = {"Spiel-Anleitung", "Starte ab Level 1", "Starte ab Levelcode"};

// Six well-formed pages: entry e of page p is "Titel p-e", items "Punkt i".
std::vector<SourceFile> ValidPages() {
  std::vector<SourceFile> pages;
  for (int page = 1; page <= 6; ++page) {
    std::string text =
        "# Seite " + std::to_string(page) + "\n\npage " + std::to_string(page) + "\n";
    for (int entry = 0; entry < 14; ++entry) {
      const ListPlace* place = nullptr;
      for (const ListPlace& candidate : kLists) {
        if (candidate.page == page && candidate.entry == entry) place = &candidate;
      }
      text += "entry " + std::to_string(entry);
      if (place) text += " list " + std::to_string(place->list);
      text += " | Titel " + std::to_string(page) + "-" + std::to_string(entry) + "\n";
      // A null place ends the loop before its item count is read.
      for (int item = 1; place && item <= place->items; ++item) {
        text += "  item " + std::to_string(item) + " | " +
                (place->list == 6 ? kGameItems[item - 1] : "Punkt " + std::to_string(item)) + "\n";
      }
    }
    pages.push_back({"page" + std::to_string(page) + ".txt", text});
  }
  return pages;
}

// Replaces the line that starts with `line_start` in the page's text.
void ReplaceLine(std::vector<SourceFile>& pages, int page, const std::string& line_start,
                 const std::string& replacement) {
  std::string& text = pages[page - 1].text;
  // Takes the first match in the page, so an item line that recurs under several lists is changed
  // in the first of them. The newline stays, which keeps later line numbers; an empty replacement
  // leaves a blank line.
  const size_t at = text.find(line_start);
  ASSERT_NE(at, std::string::npos) << line_start;
  text.replace(at, text.find('\n', at) - at, replacement);
}

TEST(CatalogueSource, CompilesWellFormedPagesIntoCodePage437Tables) {
  std::vector<SourceFile> pages = ValidPages();
  ReplaceLine(pages, 2, "entry 0 |", "entry 0 | Grüße aus Köln, Äpfel & ß");
  ReplaceLine(pages, 2, "entry 0 |", "entry 0 | Grüße, Äpfel: \"Öl\" 'Ü'");
  // The carriage return stands for a file with CRLF line ends; the title must come out without it.
  ReplaceLine(pages, 1, "entry 3 list 1 |", "entry 3 list 1 | Kurz notiert\r");
  Tables tables;
  std::string error;
  ASSERT_TRUE(catalogue_source::Compile(pages, tables, error)) << error;
  // Titles are stored at (page - 1) * 14 + entry, so page 2, entry 0 is 14. The literal is split
  // after \xE1 because a hex escape would otherwise take the following "e" as another digit.
  EXPECT_EQ(tables.titles[14],
            "Gr\x81\xE1"
            "e, \x8E"
            "pfel: \"\x99l\" '\x9A'");
  EXPECT_EQ(tables.titles[3], "Kurz notiert");
  EXPECT_EQ(tables.list_ids[3], 1);
  EXPECT_EQ(tables.list_ids[0], 0);
  EXPECT_EQ(tables.list_ids[2 * 14 + 5], 11);
  // Items are stored at (list - 1) * 5 + item - 1. List 2 has two items, so its third slot is
  // present but empty.
  EXPECT_EQ(tables.items[(6 - 1) * 5 + 2], "Starte ab Levelcode");
  EXPECT_EQ(tables.items[(2 - 1) * 5 + 1], "Punkt 2");
  EXPECT_EQ(tables.items[(2 - 1) * 5 + 2], "");
  const std::string cpp = catalogue_source::FormatTables(tables);
  // The quotes and the bytes above 127 become three-digit octal escapes, which cannot run on into
  // the next character. The length 22 counts code page 437 bytes, one for each character.
  EXPECT_NE(cpp.find(R"(std::string_view("Gr\201\341e, \216pfel: \042\231l\042 '\232'", 22))"),
            std::string::npos);
}

TEST(CatalogueSource, NamesTheFileAndLineOfEveryFault) {
  struct Case {
    const char* what;
    int page;
    const char* line_start;
    const char* replacement;
    const char* message;
  };
  const Case cases[] = {
      {"title too long", 1, "entry 0 |", "entry 0 | Ein Titel mit 24 Zeichen",
       "page1.txt:4: the title has 24 characters; it must have 4 to 23"},
      {"title too short", 4, "entry 2 |", "entry 2 | Abc",
       "page4.txt:6: the title has 3 characters; it must have 4 to 23"},
      {"item too short", 1, "  item 2 | Punkt 2", "  item 2 | ab",
       "page1.txt:9: the item has 2 characters; it must have 3 to 26"},
      {"item too long", 1, "  item 1 | Punkt 1", "  item 1 | Ein Punkt von 27 Zeichen!!!",
       "page1.txt:8: the item has 27 characters; it must have 3 to 26"},
      {"character outside the font", 6, "entry 13 |", "entry 13 | 100% Spaß",
       "page6.txt:37: the title holds U+0025, which the title font does not have"},
      {"accent outside the font", 2, "entry 1 |", "entry 1 | Café-Ecke",
       "page2.txt:5: the title holds U+00E9, which the title font does not have"},
      {"wrong list number", 1, "entry 6 list 2 |", "entry 6 list 3 | Titel",
       "page1.txt:15: entry 6 of page 1 has sub-list 2, not 3"},
      {"list on an entry without one", 1, "entry 0 |", "entry 0 list 2 | Titel",
       "page1.txt:4: entry 0 of page 1 has no sub-list"},
      {"list missing", 1, "entry 6 list 2 |", "entry 6 | Titel",
       "page1.txt:15: entry 6 of page 1 has sub-list 2; add \"list 2\""},
      {"too few items", 1, "  item 5 | Punkt 5", "# item 5 gone",
       "page1.txt:7: list 1 has 5 items, but 4 follow"},
      {"too many items", 1, "entry 7 |", "  item 3 | Punkt 3\nentry 7 | Titel",
       "page1.txt:18: list 2 has 2 items; this is one too many"},
      {"entry out of order", 3, "entry 9 |", "entry 10 | Titel",
       "page3.txt:38: entry 10 where entry 9 comes next"},
      {"missing entry", 5, "entry 13 |", "",
       "page5.txt: ends after 13 entries; a page has 14 (0 to 13)"},
      {"wrong page number", 2, "page 2", "page 3",
       "page2.txt:3: says page 3 but this file is page 2"},
      {"game item changed", 3, "  item 2 | Starte ab Level 1", "  item 2 | Starte ab Level 2",
       "page3.txt:6: item 2 of the game's list is always \"Starte ab Level 1\""},
      {"item without a list", 4, "entry 1 |", "entry 1 | Titel\n  item 1 | Punkt",
       "page4.txt:6: an item line belongs to an entry with a sub-list"},
      {"unknown line", 4, "entry 1 |", "eintrag 1 | Titel",
       "page4.txt:5: expected a page, entry or item line"},
  };
  for (const Case& c : cases) {
    // Fresh pages keep one case's fault out of the next. The whole error is compared, so only the
    // first fault may be reported: the second "entry 10" in the out-of-order case must add
    // nothing.
    std::vector<SourceFile> pages = ValidPages();
    ReplaceLine(pages, c.page, c.line_start, c.replacement);
    Tables tables;
    std::string error;
    EXPECT_FALSE(catalogue_source::Compile(pages, tables, error)) << c.what;
    EXPECT_EQ(error, c.message) << c.what;
  }
}

TEST(Catalogue, LooksUpTheBuiltInTablesAndNothingOutsideThem) {
  EXPECT_EQ(SubListId(3, 0), 6);
  EXPECT_EQ(SubListItem(6, 1), "Spiel-Anleitung");
  EXPECT_EQ(SubListItem(6, 2), "Starte ab Level 1");
  EXPECT_EQ(SubListItem(6, 3), "Starte ab Levelcode");
  // Item 4 lies inside the five slots of list 6, which has three items, so the answer is the empty
  // slot.
  EXPECT_EQ(SubListItem(6, 4), "");
  EXPECT_EQ(SubListId(5, 11), 18);
  EXPECT_EQ(SubListId(1, 0), 0);
  EXPECT_FALSE(CatalogueTitle(6, 13).empty());
  // Entry 14 of page 1 needs its own range check: by index alone it would be slot 14, the first
  // title of page 2.
  for (auto [page, entry] : {std::pair{0, 0}, {7, 0}, {1, -1}, {1, 14}}) {
    EXPECT_EQ(CatalogueTitle(page, entry), "");
    EXPECT_EQ(SubListId(page, entry), 0);
  }
  // Likewise item 6 of list 1 would be slot 5, the first item of list 2.
  for (auto [list, item] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 6}}) {
    EXPECT_EQ(SubListItem(list, item), "");
  }
}

}  // namespace

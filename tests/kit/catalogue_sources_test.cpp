// The catalogue's sources as the checker reads them: which articles a catalogue opens.
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/catalogue_sources.h"
#include "temp_dir.h"

namespace kit {
namespace {

// Keeps the order in which the articles are opened, so a test can compare the whole list and not
// just its members.
std::vector<std::string> Names(const std::vector<ArticleRef>& refs) {
  std::vector<std::string> names;
  for (const ArticleRef& ref : refs) names.push_back(ArticleFileName(ref));
  return names;
}

TEST(CatalogueSources, EntriesWithoutListsAndNonGameItemsOpenArticles) {
  test::TempDir dir;
  dir.WriteText("page1.txt", "# Seite 1\npage 1\nentry 0 | Erster\nentry 13 | Letzter\n");
  dir.WriteText("page2.txt", "page 2\nentry 4 list 3 | Liste\n  item 1 | Eins\n  item 2 | Zwei\n");
  dir.WriteText("page3.txt",
                "page 3\nentry 0 list 6 | Spiel\n  item 1 | Spiel-Anleitung\n"
                "  item 2 | Starte ab Level 1\n  item 3 | Starte ab Levelcode\n");
  // Pages without entries still need their file and header line here; they add nothing to the
  // result.
  for (int page = 4; page <= 6; ++page) {
    dir.WriteText("page" + std::to_string(page) + ".txt", "page " + std::to_string(page) + "\n");
  }
  std::vector<CatalogueEntry> entries;
  std::string error;
  ASSERT_TRUE(ReadCatalogueSources(dir.path(), entries, error)) << error;
  EXPECT_EQ(
      Names(ArticlesOpened(entries)),
      (std::vector<std::string>{"A00-0.dat", "A13-0.dat", "B04-1.dat", "B04-2.dat", "C00-1.dat"}));
}

TEST(CatalogueSources, FixedShapeOpens150Articles) {
  const auto names = Names(ArticlesOpened(FixedCatalogueShape()));
  EXPECT_EQ(names.size(), 150u);
  EXPECT_NE(std::find(names.begin(), names.end(), "C00-1.dat"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "C00-2.dat"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "A03-0.dat"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "F13-0.dat"), names.end());
}

// Only page1.txt is written, so each fault has to be reported before the reader asks for
// page2.txt.
TEST(CatalogueSources, MalformedSourcesNameFileAndLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"entry 0 | Vor der Seite\n", "page1.txt:1: the file begins with 'page 1'"},
      {"page 2\n", "page1.txt:1: expected 'page 1'"},
      {"page 1\nentry 14 | Zu weit\n", "page1.txt:2: expected 'entry E | Title'"},
      {"page 1\nentry 0 | Ohne Liste\n  item 1 | Eins\n",
       "page1.txt:3: an item belongs to an entry with a list"},
      {"page 1\nentry 0 Kein Strich\n", "page1.txt:2: expected"},
  };
  // A fresh directory for each case keeps one case's page1.txt out of the next.
  for (const auto& [text, message] : cases) {
    test::TempDir dir;
    dir.WriteText("page1.txt", text);
    std::vector<CatalogueEntry> entries;
    std::string error;
    EXPECT_FALSE(ReadCatalogueSources(dir.path(), entries, error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace kit

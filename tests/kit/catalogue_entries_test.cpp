// The catalogue as the toolkit's commands use it: which articles it opens.
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/catalogue_entries.h"
#include "tests/formats/demo_catalogue.h"

namespace kit {
namespace {

std::vector<std::string> Names(const std::vector<ArticleRef>& refs) {
  std::vector<std::string> names;
  for (const ArticleRef& ref : refs) names.push_back(ArticleFileName(ref));
  return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(CatalogueEntries, TheDemoOpens150ArticlesButNotTheGamesItems) {
  const std::vector<CatalogueEntry> entries = EntriesOf(formats::test::DemoCatalogue());
  ASSERT_EQ(entries.size(), 84u);
  EXPECT_EQ(entries[formats::EntryNumber(3, 6)].items[0].text, "Nebelfront 2 Lösung");
  const auto names = Names(ArticlesOpened(entries));
  EXPECT_EQ(names.size(), 150u);
  EXPECT_TRUE(Has(names, "C00-1.dat"));
  EXPECT_FALSE(Has(names, "C00-2.dat"));
  EXPECT_FALSE(Has(names, "A03-0.dat"));
  EXPECT_TRUE(Has(names, "A03-5.dat"));
  EXPECT_TRUE(Has(names, "F13-0.dat"));
}

// The sub-menu shows as many rows as the list has items, an empty one among them too, and opens
// the articles by row.
TEST(CatalogueEntries, AnEmptyItemBeforeTheLastOpensByItsRow) {
  formats::Catalogue catalogue = formats::test::DemoCatalogue();
  catalogue.items[formats::ItemNumber(1, 2)] = "";
  const auto names = Names(ArticlesOpened(EntriesOf(catalogue)));
  EXPECT_TRUE(Has(names, "A03-1.dat"));
  EXPECT_TRUE(Has(names, "A03-2.dat"));
  EXPECT_TRUE(Has(names, "A03-4.dat"));
  EXPECT_FALSE(Has(names, "A03-5.dat"));
}

}  // namespace
}  // namespace kit

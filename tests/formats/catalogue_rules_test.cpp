// What check says of a catalogue: departures from the magazine's structure as warnings, what the
// program cannot show as errors.
#include <gtest/gtest.h>

#include <functional>

#include "formats/catalogue_rules.h"
#include "tests/formats/demo_catalogue.h"

namespace formats {
namespace {

// Each finding counts as a failure, warnings included. The changes below build on this: as the
// demo has no findings of its own, whatever is reported there comes from the change.
TEST(CatalogueRules, TheDemoKeepsTheMagazinesStructure) {
  for (const CatalogueFinding& finding : CheckCatalogue(test::DemoCatalogue())) {
    ADD_FAILURE() << finding.message;
  }
}

// One change to the demo catalogue and the finding it must cause. The message is compared whole,
// and error tells whether the finding is an error or only a warning.
struct Change {
  std::string name;
  std::function<void(Catalogue&)> change;
  bool error;
  std::string message;
};

class CatalogueRuleChange : public testing::TestWithParam<Change> {};

// Further findings beside the expected one are allowed, because one change can break several rules
// at once. The severity is compared only on the finding with the expected message, and a message
// that never turns up fails at the end.
TEST_P(CatalogueRuleChange, IsReported) {
  Catalogue c = test::DemoCatalogue();
  GetParam().change(c);
  const std::vector<CatalogueFinding> findings = CheckCatalogue(c);
  bool seen = false;
  for (const CatalogueFinding& finding : findings) {
    if (finding.message == GetParam().message) {
      seen = true;
      EXPECT_EQ(finding.error, GetParam().error);
    }
  }
  // The first finding is printed as a hint, since a reworded message is otherwise hard to tell
  // from a rule that did not fire.
  EXPECT_TRUE(seen) << "no finding: " << GetParam().message << "\n"
                    << (findings.empty() ? "" : "first: " + findings[0].message);
}

// Lengths are tried on both limits. A title of 24 characters exceeds the magazine's 23 but still
// fits the 25 shown, so it is a warning; one of 26 loses a character in the menu and is an error.
// Items work the same way: 27 exceeds the usual 26 and warns, 51 exceeds the 50 shown and is an
// error.
INSTANTIATE_TEST_SUITE_P(
    Changes, CatalogueRuleChange,
    testing::Values(
        Change{"ShortTitle", [](Catalogue& c) { c.titles[0] = "Abc"; }, false,
               "page 1 entry 0: the title has 3 characters; the magazine's have 4 to 23"},
        Change{"TitleOf24", [](Catalogue& c) { c.titles[1] = std::string(24, 'x'); }, false,
               "page 1 entry 1: the title has 24 characters; the magazine's have 4 to 23"},
        Change{"TitleCut", [](Catalogue& c) { c.titles[2] = std::string(26, 'x'); }, true,
               "page 1 entry 2: the title has 26 characters; the menu shows the first 25"},
        Change{"OutsideTheFont", [](Catalogue& c) { c.titles[3] = "50% & mehr"; }, false,
               "page 1 entry 3: the title holds characters that the title font does not have; "
               "they show as blanks"},
        Change{"LongItem", [](Catalogue& c) { c.items[0] = std::string(27, 'y'); }, false,
               "sub-list 1 item 1: the item has 27 characters; the magazine's have 3 to 26"},
        Change{"ItemCut", [](Catalogue& c) { c.items[0] = std::string(51, 'y'); }, true,
               "sub-list 1 item 1: the item has 51 characters; the sub-menu shows the first 50"},
        Change{"MovedList",
               [](Catalogue& c) {
                 // Entry 3 gives its list up as entry 4 takes it, so list 1 is still opened
                 // exactly once and the finding is about its place, not about an unused or doubled
                 // list.
                 c.list_ids[EntryNumber(1, 3)] = 0;
                 c.list_ids[EntryNumber(1, 4)] = 1;
               },
               false, "page 1 entry 4: has sub-list 1; in the magazine it has none"},
        Change{"ListTwice", [](Catalogue& c) { c.list_ids[EntryNumber(1, 0)] = 2; }, false,
               "sub-list 2 opens from two entries"},
        Change{"ListUnused", [](Catalogue& c) { c.list_ids[EntryNumber(1, 3)] = 0; }, false,
               "sub-list 1: no entry opens it"},
        Change{"FewerItems", [](Catalogue& c) { c.items[ItemNumber(1, 5)] = ""; }, false,
               "sub-list 1: has 4 items; in the magazine it has 5"},
        Change{"EmptyList",
               [](Catalogue& c) {
                 // All five items have to go. Clearing only one, as in FewerItems, leaves a
                 // shorter list that is merely a warning.
                 for (int i = 1; i <= 5; ++i) c.items[ItemNumber(2, i)] = "";
               },
               true, "sub-list 2: has no items, so its sub-menu would be empty"},
        Change{"GapInList", [](Catalogue& c) { c.items[ItemNumber(1, 2)] = ""; }, false,
               "sub-list 1: an empty item stands before the last; the sub-menu skips the last"},
        Change{"GameItems", [](Catalogue& c) { c.items[ItemNumber(6, 2)] = "Los geht's"; }, false,
               "sub-list 6 item 2: the game's list holds \"Starte ab Level 1\" here; items 2 and 3 "
               "of page 3 entry 0 start the game whatever they say"},
        Change{"GameListMoved",
               [](Catalogue& c) {
                 // Swapping keeps both lists in use once each, so the rules on doubled and unused
                 // lists stay quiet and the wrong place of list 6 is what remains.
                 std::swap(c.list_ids[EntryNumber(3, 0)], c.list_ids[EntryNumber(3, 2)]);
               },
               false, "page 3 entry 0: has sub-list 7; in the magazine it has sub-list 6"}),
    [](const testing::TestParamInfo<Change>& p) { return p.param.name; });

}  // namespace
}  // namespace formats

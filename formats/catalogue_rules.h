// What a catalogue keeps of the magazine's own structure, and what the program cannot show of it.
#pragma once
#include <string>
#include <vector>

#include "formats/catalogue.h"

namespace formats {

// Where the menus cut a text: a title in its band, an item at the screen's right edge.
constexpr size_t kTitleShownCharacters = 25;
constexpr size_t kItemShownCharacters = 50;

struct CatalogueFinding {
  bool error = false;  // false: a departure from the magazine's structure, which the program
                       // still shows
  std::string message;
};

// Every departure from the structure of the magazine's catalogue (titles of 4 to 23 characters,
// items of 3 to 26, the 25 sub-lists at their places with their numbers of items, the game's
// list 6 at page 3 entry 0 with its three items, texts within the title font), as warnings;
// and as errors what the program cannot show: a title cut in its band, an item cut at the
// screen's edge, a sub-menu without items.
std::vector<CatalogueFinding> CheckCatalogue(const Catalogue& catalogue);

}  // namespace formats

#include "screen_visits.h"

namespace damaged {

namespace {

// Start-up ends with the first page turn; the menu shows page 1.
const std::string kStart = "wait 1500\n";
// Esc from the main menu, after the state that shows the program back there.
const std::string kQuit = "state end.json\nkey Esc\nwait 1000\n";
const Checkpoint kAtEnd{"end.json", "menu"};

// PgUp turns to the next page; every turn takes about a second.
std::string TurnTo(int page) {
  std::string script;
  for (int k = 1; k < page; ++k) script += "key PgUp\nwait 1200\n";
  return script;
}

// Entries 0 to 6 are the left column's rows, 7 to 13 the right column's.
std::string ClickEntry(int entry) {
  const int y = 50 + 16 * (entry % 7);
  return "click " + std::string(entry < 7 ? "60 " : "250 ") + std::to_string(y) + "\nwait 800\n";
}

std::string ClickItem(int item) {
  return "click 150 " + std::to_string(40 + 14 * item) + "\nwait 800\n";
}

// The article on the screen, a look at its state and picture, and a page down.
std::string ReadArticle() {
  return "state reader.json\nshot reader.png\nkey PgDn\nwait 300\n";
}

std::string OpenPicture(int button, bool checked) {
  return "key " + std::to_string(button) + "\nwait 800\n" +
         (checked ? "state picture.json\n" : "") + "key Space\nwait 800\n";
}

// Esc closes the reader, and the page turn back to the menu takes its second.
const std::string kCloseReader = "key Esc\nwait 1500\n";
const std::string kLeaveSubMenu = "key x\nwait 500\n";

// The game: page 3, entry 0, item 2. A serve, a lost ball, a serve; then Esc and serves until
// the game is over whatever the levels hold (a level that clears at once waits for a serve of
// its own). The Esc that follows the game leaves the sub-menu, the next one quits.
std::string PlayGame() {
  std::string script = kStart + TurnTo(3) + ClickEntry(0) + ClickItem(2) +
                       "state game.json\nclick 150 100\nwait 1500\nmove 120 100\nwait 1500\n"
                       "key Space\nwait 500\nclick 150 100\nwait 1500\n";
  for (int level = 0; level <= 41; ++level)
    script += "key Esc\nwait 300\nclick 150 100\nwait 300\n";
  return script + "key Esc\nwait 500\nkey Esc\nwait 1000\n";
}

}  // namespace

std::vector<Visit> Visits() {
  std::vector<Visit> visits;
  // Start-up reads the layout sheet and all six pages; every page is shown, a sub-menu opened.
  const std::string menus = kStart + "move 60 60\nwait 300\n" + TurnTo(6) + ClickEntry(0) +
                            "state submenu.json\n" + kLeaveSubMenu + kQuit;
  const std::vector<Checkpoint> menu_points = {{"submenu.json", "submenu"}, kAtEnd};
  visits.push_back({"pics/layout0.s13", menus, menu_points});
  for (int page = 1; page <= 6; ++page) {
    visits.push_back({"pics/seite" + std::to_string(page) + ".s13", menus, menu_points});
  }
  // The reader's background and font: an article, and one with a picture, after which the
  // reader screen is built again.
  const std::string reader = kStart + ClickEntry(0) + ReadArticle() + kCloseReader + TurnTo(2) +
                             ClickEntry(13) + OpenPicture(1, true) + kCloseReader + kQuit;
  const std::vector<Checkpoint> reader_points = {
      {"reader.json", "reader"}, {"picture.json", "picture"}, kAtEnd};
  visits.push_back({"pics/layout1.new", reader, reader_points});
  visits.push_back({"data/uview1.fnt", reader, reader_points});
  // Articles: one of the first page, one with five pictures, one of a sub-menu.
  visits.push_back({"texte/A00-0.dat",
                    kStart + ClickEntry(0) + ReadArticle() + kCloseReader + kQuit,
                    {{"reader.json", "reader"}, kAtEnd},
                    true});
  visits.push_back({"texte/F11-0.dat",
                    kStart + TurnTo(6) + ClickEntry(11) + ReadArticle() + OpenPicture(1, false) +
                        kCloseReader + kQuit,
                    {{"reader.json", "reader"}, kAtEnd},
                    true});
  visits.push_back({"texte/C02-1.dat",
                    kStart + TurnTo(3) + ClickEntry(2) + ClickItem(1) + ReadArticle() +
                        OpenPicture(1, false) + kCloseReader + kLeaveSubMenu + kQuit,
                    {{"reader.json", "reader"}, kAtEnd},
                    true});
  // The pictures behind the articles' buttons.
  const std::vector<Checkpoint> picture_points = {{"picture.json", "picture"}, kAtEnd};
  visits.push_back(
      {"pics/P000.bcl",
       kStart + TurnTo(2) + ClickEntry(13) + OpenPicture(1, true) + kCloseReader + kQuit,
       picture_points});
  for (int n = 1; n <= 4; ++n) {
    visits.push_back({"pics/P00" + std::to_string(n) + ".bcl",
                      kStart + TurnTo(3) + ClickEntry(2) + ClickItem(1) + OpenPicture(n, true) +
                          kCloseReader + kLeaveSubMenu + kQuit,
                      picture_points});
  }
  for (int n = 6; n <= 10; ++n) {
    const std::string digits = n < 10 ? "00" + std::to_string(n) : "010";
    visits.push_back(
        {"pics/P" + digits + ".bcl",
         kStart + TurnTo(6) + ClickEntry(11) + OpenPicture(n - 5, true) + kCloseReader + kQuit,
         picture_points});
  }
  // The game's picture and levels.
  visits.push_back({"pics/spiel.s13", PlayGame(), {{"game.json", "game"}}});
  visits.push_back({"data/levels.dat", PlayGame(), {{"game.json", "game"}}});
  // The info screen, opened from the button bar; it looks for the way out only between passes
  // of its words, so a key (which waits to be read) closes it rather than a short click.
  const std::string info =
      kStart + "click 60 180\nwait 3000\nstate info.json\nkey x\nwait 5000\n" + kQuit;
  visits.push_back({"pics/layout4.s13", info, {{"info.json", "info"}, kAtEnd}});
  visits.push_back({"pics/layout5.s13", info, {{"info.json", "info"}, kAtEnd}});
  return visits;
}

}  // namespace damaged

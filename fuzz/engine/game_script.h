// The game's script for the fuzz targets: serve with the left button, follow the ball with the
// paddle, lose a ball with a key and serve again, then end the game with Esc. Every new ball and
// every new level waits for a serve, and a level file may hold levels that clear at once, so
// Esc and a serve go on until every one of the 41 levels could have come and gone.
#pragma once
#include <string>

namespace fuzz {

inline std::string GameScript() {
  std::string script =
      "wait 300\n"
      "click 150 100\n"
      "move 120 100\n"
      "wait 1500\n"
      "move 180 100\n"
      "wait 1500\n"
      "key Space\n"
      "wait 500\n"
      "click 150 100\n"
      "wait 1500\n";
  for (int level = 0; level <= 41; ++level)
    script += "key Esc\nwait 200\nclick 150 100\nwait 200\n";
  return script;
}

}  // namespace fuzz

// For each file of the issue, a script that visits the screens that read it and then quits with
// Esc, with the places where the state is taken and the screen the program should show there.
#pragma once
#include <string>
#include <vector>

namespace damaged {

struct Checkpoint {
  std::string state_file;  // written by the script's `state` line
  std::string screen;      // what it should show
};

struct Visit {
  std::string file;  // relative to the issue, e.g. "pics/seite3.s13"
  std::string script;
  std::vector<Checkpoint> checkpoints;
  // The article shown at "reader.json", with "reader.png" shot there; empty for none.
  bool shows_article = false;
};

// Every file that some screen reads, with its visit.
std::vector<Visit> Visits();

}  // namespace damaged

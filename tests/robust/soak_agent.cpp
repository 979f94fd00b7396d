/*
 * Drives the running program from inside its own polls: Poll compares the active screen with the
 * one last seen, lets go of a held button when it is due, and then takes at most one step for the
 * screen that is up. Steps go to the machine as keys, mouse moves and presses, and timing rests on
 * deadlines in virtual time that later polls compare with the clock. A change of screen leads to
 * the heap, file and error checks, and a return to the menu also arms a probe that takes
 * precedence over random input there. Faults are collected with the recent actions and do not stop
 * the run.
 */
#include "soak_agent.h"

#include <cstdlib>

#include <nlohmann/json.hpp>
#include "machine/heap.h"
#include "screen/screen_name.h"

#include "backends/headless/script.h"
#include "machine/bios_keys.h"

namespace soak {

namespace {

constexpr size_t kRecentActions = 24;
// Later faults are dropped, so a fault that recurs on each return to the menu cannot fill hours of
// output.
constexpr size_t kMostFailures = 20;
// Time for a return's page turn to end before the menu is asked whether it answers, and for the
// page turn the probe asks for (a turn after the info screen's extra key comes first).
constexpr uint64_t kProbeDelayMs = 1500;
constexpr uint64_t kProbeTurnMs = 3000;
// A screen other than the menu that has run this long is closed on purpose.
constexpr uint64_t kMostDwellMs = 40'000;

// A number in the state dump: "name": 12.
int StateNumber(const std::string& json, const std::string& name) {
  const auto state = nlohmann::json::parse(json);
  // A missing or non-integer field gives -1, which matches no page number, so callers see it as a
  // wrong page. Text that is not JSON makes parse throw instead.
  return state.contains(name) && state[name].is_number_integer() ? state[name].get<int>() : -1;
}

bool StateShowsMenu(const std::string& json) {
  return nlohmann::json::parse(json).value("screen", "") == "menu";
}

// Around the menu's quit button: the agent clicks the menus everywhere else.
bool NearQuitButton(int x, int y) {
  return y > 164 && x > 102 && x < 222;
}

}  // namespace

Agent::Agent(headless::Machine& machine, uint32_t seed, uint64_t end_ms, bool whole_issue)
    : machine_(machine),
      inner_(machine::CurrentBackend()),
      random_(seed),
      end_ms_(end_ms),
      whole_issue_(whole_issue) {
  // inner_ has to be bound to the current backend before this call; taken afterwards it would be
  // the agent itself, and Poll would forward to itself without end.
  machine::SetBackend(this);
}

Agent::~Agent() {
  // The machine must outlive the agent, because the backend put back here is the one found at
  // construction.
  machine::SetBackend(&inner_);
}

int Agent::Uniform(int low, int high) {
  // The remainder is 0 to high - low, so Uniform(1, 100) takes 0..99 and adds 1. It needs low <=
  // high: with high one below low the divisor would be zero. Each call draws one number from the
  // seeded generator, so adding or removing a call shifts all later choices for the same seed.
  return low + static_cast<int>(random_() % static_cast<uint32_t>(high - low + 1));
}

bool Agent::Chance(int percent) {
  return Uniform(1, 100) <= percent;
}

void Agent::Record(const std::string& action) {
  ++figures_.actions;
  // screen_ is the screen the action was aimed at; the screen it leads to is noticed at a later
  // poll.
  recent_.push_back(std::to_string(NowMs()) + " ms " + screen_ + ": " + action);
  if (recent_.size() > kRecentActions) recent_.pop_front();
}

void Agent::Fail(const std::string& what) {
  if (figures_.failures.size() >= kMostFailures) return;
  std::string message = "at " + std::to_string(NowMs()) + " ms: " + what + "; the last actions:";
  for (const std::string& action : recent_) message += "\n  " + action;
  figures_.failures.push_back(message);
}

void Agent::Key(const char* name) {
  machine::bios::KeyCode key;
  // An unknown name is reported as a fault and sends nothing, so a misspelt entry in a key table
  // shows up in the results.
  if (!machine::bios::KeyFromName(name, key)) return Fail(std::string("no key ") + name);
  machine_.TypeKey(key.character, key.scan_code);
  Record(std::string("key ") + name);
}

void Agent::Move(int x, int y) {
  machine_.MoveMouse(x, y);
  Record("move " + std::to_string(x) + " " + std::to_string(y));
}

void Agent::Press(int x, int y, uint16_t buttons, uint64_t hold_ms) {
  // The mouse moves before the button goes down, so the press lands at the new place. The call
  // does not wait: Poll lets the button go once release_ms_ is reached or the screen changes, and
  // takes no other action meanwhile.
  machine_.MoveMouse(x, y);
  machine_.SetMouseButtons(buttons);
  buttons_down_ = true;
  release_ms_ = NowMs() + hold_ms;
  Record("press " + std::to_string(buttons) + " at " + std::to_string(x) + " " + std::to_string(y) +
         " for " + std::to_string(hold_ms) + " ms");
}

void Agent::CheckAtMenu(const char* where) {
  const int32_t heap = machine_.HeapFree();
  // Any difference counts, more free heap as well as less. The sub-menu is held to the menu's
  // figure too, so the check allows it no heap of its own.
  if (heap != menu_heap_free_) {
    Fail(std::string(where) + ": the free heap is " + std::to_string(heap) + ", not " +
         std::to_string(menu_heap_free_) + " as before");
  }
  if (machine_.OpenFiles() != 0) {
    Fail(std::string(where) + ": " + std::to_string(machine_.OpenFiles()) + " files are open");
  }
  if (whole_issue_ && machine_.FileErrorPending()) {
    Fail(std::string(where) + ": a file error is pending");
  }
}

void Agent::ScreenChanged(const std::string& from, const std::string& to) {
  ++figures_.visits[to];
  entered_ms_ = NowMs();
  if (to == "menu" && !have_baseline_) {
    // The first poll of the menus comes after start-up has taken every buffer of the shell.
    have_baseline_ = true;
    menu_heap_free_ = machine_.HeapFree();
    // With the whole heap free, the baseline would have been taken before the shell had its
    // buffers, and later comparisons would mean nothing.
    if (menu_heap_free_ >= machine::kHeapSize) Fail("start-up took no heap");
    return;
  }
  if (to == "menu" && from != "text") {
    CheckAtMenu(("back in the menu from the " + from).c_str());
    ++figures_.menu_returns_checked;
    // Arms the probe's first phase; a new return to the menu starts it afresh even if an earlier
    // one was cut short.
    probe_phase_ = 1;
    probe_ms_ = NowMs() + kProbeDelayMs;
  }
  if (to == "submenu" && (from == "reader" || from == "game")) {
    CheckAtMenu(("back in the sub-menu from the " + from).c_str());
  }
}

void Agent::RunProbe() {
  // Poll comes here again and again while the probe is armed, and until the deadline this returns
  // without input. Random actions are held back in the menu for that time, so the page can change
  // only through the probe's own key.
  if (NowMs() < probe_ms_) return;
  const std::string state = machine_.StateJson();
  if (!StateShowsMenu(state)) {
    Fail("the state dump does not show the menu: " + state);
    probe_phase_ = 0;
    return;
  }
  if (probe_phase_ == 1) {
    probe_page_ = StateNumber(state, "CurrentPage");
    Key("PgUp");
    probe_phase_ = 2;
    probe_ms_ = NowMs() + kProbeTurnMs;
    return;
  }
  const int page = StateNumber(state, "CurrentPage");
  // PgUp goes one page on and wraps after the sixth: 5 % 6 + 1 is 6, and 6 % 6 + 1 is 1. If the
  // dump had no page number, both readings would be -1 and the expected value 0, so that is
  // reported as well.
  if (page != probe_page_ % 6 + 1) {
    Fail("PgUp on page " + std::to_string(probe_page_) + " left the menu on page " +
         std::to_string(page));
  }
  ++figures_.page_turns_checked;
  probe_phase_ = 0;
}

void Agent::Poll(machine::PollKind kind) {
  const std::string screen = ActiveScreen();
  if (screen != screen_) {
    const std::string from = screen_;
    // Set before ScreenChanged runs, so that faults recorded there and later actions carry the new
    // screen's name.
    screen_ = screen;
    // A button held into another screen is let go first: it was meant for the one before.
    if (buttons_down_) {
      machine_.SetMouseButtons(0);
      buttons_down_ = false;
    }
    // This may arm the probe, whose own deadline then governs the menu in place of
    // next_action_ms_.
    ScreenChanged(from, screen);
    // Like a person, the agent looks at a new screen before acting on it.
    next_action_ms_ = NowMs() + Uniform(100, 500);
  }
  if (buttons_down_ && NowMs() >= release_ms_) {
    machine_.SetMouseButtons(0);
    buttons_down_ = false;
    next_action_ms_ = NowMs() + Uniform(40, 400);
  }
  if (!quit_sent_ && !buttons_down_ && screen_ != "text") {
    if (probe_phase_ != 0 && screen_ == "menu") {
      RunProbe();
    } else if (NowMs() >= next_action_ms_) {
      // A probe still armed at this point belongs to a menu that has been left, so it is given up
      // without a fault.
      probe_phase_ = 0;
      // The end is acted on in the menu alone. Elsewhere the agent goes on as usual past end_ms_,
      // and the dwell limit below sees to it that a screen left open gets closed.
      if (screen_ == "menu" && NowMs() >= end_ms_) {
        Key("Esc");
        // From here on no further input is sent, though polls are still forwarded.
        quit_sent_ = true;
      } else if (screen_ != "menu" && NowMs() - entered_ms_ > kMostDwellMs) {
        // entered_ms_ stays as it was, so closing is tried again at each following action until
        // the screen changes.
        CloseScreen(screen_);
      } else if (!errand_.empty()) {
        TakeErrandStep();
      } else if (screen_ == "menu") {
        ActInMenu();
      } else if (screen_ == "submenu") {
        ActInSubMenu();
      } else if (screen_ == "reader") {
        ActInReader();
      } else if (screen_ == "picture") {
        ActInPicture();
      } else if (screen_ == "game") {
        ActInGame();
      } else if (screen_ == "info") {
        ActInInfo();
      }
      // After a press the pause is set when the button is let go, so it counts from the release.
      if (!buttons_down_) next_action_ms_ = NowMs() + Uniform(30, 900);
    }
  }
  // Reached on every path, so the headless backend sees each poll, after the agent's input for it.
  inner_.Poll(kind);
}

void Agent::StartErrand() {
  using Kind = Step::Kind;
  static constexpr const char* kDigits[] = {"1", "2", "3", "4", "5"};
  switch (Uniform(0, 3)) {
    case 0:  // the game: page 3, entry 0, the items that start it
      errand_ = {{Kind::kTurnToPage, 3, nullptr, "menu"},
                 {Kind::kClickEntry, 0, nullptr, "menu"},
                 {Kind::kClickItem, Uniform(2, 3), nullptr, "submenu"}};
      break;
    case 1:  // five pictures: page 6, entry 11
      errand_ = {{Kind::kTurnToPage, 6, nullptr, "menu"},
                 {Kind::kClickEntry, 11, nullptr, "menu"},
                 {Kind::kKey, 0, kDigits[Uniform(0, 4)], "reader"}};
      break;
    case 2:  // four pictures behind an item: page 3, entry 2, item 1
      errand_ = {{Kind::kTurnToPage, 3, nullptr, "menu"},
                 {Kind::kClickEntry, 2, nullptr, "menu"},
                 {Kind::kClickItem, 1, nullptr, "submenu"},
                 {Kind::kKey, 0, Chance(50) ? "2" : "4", "reader"}};
      break;
    default:  // one picture: page 2, entry 13
      errand_ = {{Kind::kTurnToPage, 2, nullptr, "menu"},
                 {Kind::kClickEntry, 13, nullptr, "menu"},
                 {Kind::kKey, 0, "1", "reader"}};
      break;
  }
}

void Agent::TakeErrandStep() {
  const Step step = errand_.front();
  // This also drops the errand when a click has not yet opened its screen by the time the next
  // action is due.
  if (screen_ != step.screen) {
    // Something else happened on the way: the errand is off.
    errand_.clear();
    return;
  }
  switch (step.kind) {
    case Step::Kind::kTurnToPage:
      // Returning here keeps the step at the front, so the next action looks at the page again.
      // From page 5 to page 3 it takes four keys, by way of 6, 1 and 2. Once the page is right the
      // step is removed without any input.
      if (StateNumber(machine_.StateJson(), "CurrentPage") != step.number) return Key("PgUp");
      break;
    case Step::Kind::kClickEntry: {
      // Entries run down two columns of seven: entry 11 is row 4 of the right column, clicked at x
      // 250, y 50 + 64 = 114.
      const int row = step.number % 7;
      Press(step.number < 7 ? 60 : 250, 50 + 16 * row, 1, 60);
      break;
    }
    case Step::Kind::kClickItem:
      // Item 2 is clicked at y 40 + 28 = 68.
      Press(150, 40 + 14 * step.number, 1, 60);
      break;
    case Step::Kind::kKey:
      Key(step.key);
      break;
  }
  errand_.pop_front();
}

void Agent::ActInMenu() {
  // Starting an errand sends no input; its first step is taken at the next action.
  if (Chance(8)) return StartErrand();
  const int roll = Uniform(1, 100);
  if (roll <= 25) {
    Move(Uniform(1, 312), Uniform(1, 192));
  } else if (roll <= 45) {
    // A title of either column.
    const int x = Chance(50) ? Uniform(4, 116) : Uniform(204, 310);
    Press(x, Uniform(44, 152), Chance(85) ? 1 : 2, Uniform(20, 200));
  } else if (roll <= 50) {
    // The button bar but for its quit button: previous page, info screen, blank, next page.
    static constexpr int kBar[][2] = {{1, 26}, {30, 100}, {226, 290}, {294, 312}};
    const auto& part = kBar[Uniform(0, 3)];
    Press(Uniform(part[0], part[1]), Uniform(172, 192), 1, Uniform(20, 200));
  } else if (roll <= 90) {
    static constexpr const char* kKeys[] = {"Up",    "Down",  "Left",  "Right", "PgUp", "PgDn",
                                            "Enter", "Enter", "Enter", "Space", "Tab",  "H",
                                            "P",     "x",     "F1",    "Home",  "5"};
    // A name listed more than once is drawn more often: Enter has 3 chances in 17. Esc is left out
    // because it quits from the menu, which is kept for the end of the run.
    Key(kKeys[Uniform(0, std::size(kKeys) - 1)]);
  } else {
    int x = 0, y = 0;
    do {
      x = Uniform(1, 312);
      y = Uniform(1, 192);
    } while (NearQuitButton(x, y));
    Press(x, y, 1, Uniform(20, 300));
  }
}

void Agent::ActInSubMenu() {
  const int roll = Uniform(1, 100);
  if (roll <= 45) {
    static constexpr const char* kKeys[] = {"Up",    "Down", "Down", "Enter", "Enter",
                                            "Enter", "Esc",  "x",    "Left"};
    // Esc may be drawn here, since in the sub-menu it goes back to the menu rather than quitting.
    Key(kKeys[Uniform(0, std::size(kKeys) - 1)]);
  } else if (roll <= 85) {
    // The items: every list has at least two, most have three, some five.
    Press(Uniform(110, 206), Chance(75) ? Uniform(48, 88) : Uniform(48, 116), 1, Uniform(20, 200));
  } else if (roll <= 92) {
    int x = 0, y = 0;
    do {
      x = Uniform(1, 312);
      y = Uniform(1, 192);
    } while (NearQuitButton(x, y));
    Press(x, y, 1, Uniform(20, 200));
  } else {
    Move(Uniform(1, 312), Uniform(1, 192));
  }
}

void Agent::ActInReader() {
  const int roll = Uniform(1, 100);
  if (roll <= 50) {
    static constexpr const char* kKeys[] = {"Down", "Down", "Up",  "PgDn",  "PgDn", "PgDn",
                                            "PgUp", "1",    "2",   "3",     "4",    "5",
                                            "P",    "Esc",  "Esc", "Enter", "x"};
    Key(kKeys[Uniform(0, std::size(kKeys) - 1)]);
  } else if (roll <= 85) {
    // The button strip, held for a while: picture buttons, scrolling, the close button.
    Press(Uniform(0, 639), Uniform(430, 479), 1,
          Chance(70) ? Uniform(20, 150) : Uniform(150, 3000));
  } else if (roll <= 90) {
    Press(Uniform(0, 639), Uniform(0, 427), 1, Uniform(20, 200));
  } else {
    Move(Uniform(0, 639), Uniform(0, 479));
  }
}

void Agent::ActInPicture() {
  // The threshold is drawn anew at each attempt, so the chance of acting grows with time: none
  // before 200 ms, about half at 1600 ms, certain from 3000 ms. An attempt that returns here still
  // costs the usual pause.
  if (NowMs() - entered_ms_ < static_cast<uint64_t>(Uniform(200, 3000))) return;
  if (Chance(60)) {
    static constexpr const char* kKeys[] = {"Space", "Esc", "Enter", "1", "Down", "q"};
    Key(kKeys[Uniform(0, std::size(kKeys) - 1)]);
  } else {
    Press(Uniform(0, 319), Uniform(0, 199), Chance(80) ? 1 : 2, Uniform(20, 300));
  }
}

void Agent::ActInGame() {
  const int roll = Uniform(1, 100);
  if (roll <= 55) {
    Move(Uniform(0, 319), Uniform(0, 199));
  } else if (roll <= 85) {
    Press(Uniform(0, 319), Uniform(0, 199), Chance(90) ? 1 : 2, Uniform(20, 150));
  } else if (roll <= 96) {
    static constexpr const char* kKeys[] = {"Space", "Left", "Right", "a"};
    Key(kKeys[Uniform(0, std::size(kKeys) - 1)]);
  } else {
    // Kept to 4 rolls in 100, so that a game usually gets a good number of moves and clicks before
    // it is left.
    Key("Esc");
  }
}

void Agent::ActInInfo() {
  if (NowMs() - entered_ms_ < static_cast<uint64_t>(Uniform(500, 4000))) return;
  if (Chance(50)) {
    static constexpr const char* kKeys[] = {"Space", "Esc", "Enter", "x"};
    Key(kKeys[Uniform(0, std::size(kKeys) - 1)]);
  } else {
    Press(Uniform(1, 312), Uniform(1, 192), 1, Uniform(20, 200));
  }
}

// Every screen but the menu closes with Esc; a serve may be needed first in the game.
void Agent::CloseScreen(const std::string& screen) {
  // The choice is random at each attempt, so repeated calls mix serves with Esc without having to
  // know what state the game is in.
  if (screen == "game" && Chance(50)) {
    Press(Uniform(0, 319), Uniform(0, 199), 1, 50);
  } else {
    Key("Esc");
  }
}

}  // namespace soak

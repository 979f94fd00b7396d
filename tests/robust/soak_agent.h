// A seeded random user for long headless runs of the magazine: it sits between the machine and
// the headless backend, and at the program's polls it presses keys, clicks and moves the mouse
// as suits the screen that is running, across every screen the magazine has. Each time the
// program comes back to the main menu it checks that the heap is back to its value there, that
// no file is open and no file error is pending, and that the menu still answers: the state dump
// shows the menu, and a page turn asked for by a key happens.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "machine/backend.h"

namespace soak {

struct Figures {
  uint64_t actions = 0;
  uint64_t menu_returns_checked = 0;
  uint64_t page_turns_checked = 0;
  std::map<std::string, uint64_t> visits;  // times each screen was entered
  std::vector<std::string> failures;       // what went wrong, when, after which actions
};

class Agent final : public machine::Backend {
 public:
  // Acts until end_ms of virtual time, then quits from the main menu with Esc. On an issue whose
  // files are not all whole, file errors are the rule and are not counted as faults.
  Agent(headless::Machine& machine, uint32_t seed, uint64_t end_ms, bool whole_issue);
  ~Agent() override;
  Agent(const Agent&) = delete;
  Agent& operator=(const Agent&) = delete;

  void Poll(machine::PollKind kind) override;
  void Delay(uint32_t milliseconds) override { inner_.Delay(milliseconds); }
  uint64_t NowNs() const override { return inner_.NowNs(); }
  machine::TimeOfDay Clock() const override { return inner_.Clock(); }

  const Figures& figures() const { return figures_; }
  bool quit_sent() const { return quit_sent_; }

 private:
  uint64_t NowMs() const { return inner_.NowNs() / 1'000'000; }
  int Uniform(int low, int high);  // low..high, both included
  bool Chance(int percent);

  void Record(const std::string& action);
  void Fail(const std::string& what);
  void Key(const char* name);
  void Move(int x, int y);
  // The button goes down now and up after the given time (or as soon as the screen changes).
  void Press(int x, int y, uint16_t buttons, uint64_t hold_ms);

  // An errand: a few steps that lead from the menu to a screen that random input reaches only
  // seldom (the game, the articles with pictures), taken one per action.
  struct Step {
    enum class Kind { kTurnToPage, kClickEntry, kClickItem, kKey } kind;
    int number = 0;             // the page, entry or item
    const char* key = nullptr;  // kKey
    const char* screen = "";    // where the step is taken
  };
  void StartErrand();
  void TakeErrandStep();

  void ScreenChanged(const std::string& from, const std::string& to);
  void CheckAtMenu(const char* where);
  void RunProbe();
  void ActInMenu();
  void ActInSubMenu();
  void ActInReader();
  void ActInPicture();
  void ActInGame();
  void ActInInfo();
  void CloseScreen(const std::string& screen);

  headless::Machine& machine_;
  machine::Backend& inner_;
  std::mt19937 random_;
  const uint64_t end_ms_;
  const bool whole_issue_;

  Figures figures_;
  std::deque<std::string> recent_;  // the last actions, for the failure messages
  std::string screen_ = "text";
  uint64_t entered_ms_ = 0;
  uint64_t next_action_ms_ = 0;
  bool have_baseline_ = false;
  int32_t menu_heap_free_ = 0;
  bool buttons_down_ = false;
  uint64_t release_ms_ = 0;
  // The check that the menu answers: 1 waits to look and ask for a page, 2 waits to see it.
  int probe_phase_ = 0;
  uint64_t probe_ms_ = 0;
  int probe_page_ = 0;
  bool quit_sent_ = false;
  std::deque<Step> errand_;
};

}  // namespace soak

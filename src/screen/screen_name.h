// Which of the magazine's screens is running, for the state dump and the tests.
#pragma once

const char* ActiveScreen();  // "menu", "submenu", "reader", "picture", "game", "info", "text"

// Marks a modal screen for as long as it runs; the previous name comes back when it returns.
class ScreenScope {
 public:
  explicit ScreenScope(const char* name);
  ~ScreenScope();
  ScreenScope(const ScreenScope&) = delete;
  ScreenScope& operator=(const ScreenScope&) = delete;

 private:
  const char* previous_;
};

// Back to the main menu's name, as at the start of a run.
void ResetScreenName();
// Adds "screen" to the state dump.
void RegisterScreenNameReporter();

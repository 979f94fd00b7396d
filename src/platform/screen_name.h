// Which of the magazine's screens is running, for the headless "state" dump and the window title.
#pragma once

namespace platform {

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

void SetActiveScreen(const char* name);

}  // namespace platform

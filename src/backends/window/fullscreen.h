// Full screen on and off (Alt+Enter), with or without a window manager. SDL asks the window
// manager for full screen (_NET_WM_STATE); on an X server that runs none nobody answers, and
// SDL would draw for a desktop-sized window the window never became. There the window itself
// is moved over the whole display and back.
#pragma once
#include <SDL.h>

namespace window {

class Fullscreen {
 public:
  // For a window just created (hidden, not full screen); shows it in the state asked for.
  void Start(SDL_Window* window, bool full);
  void Toggle();
  bool Full() const { return full_; }

 private:
  void Set(bool full);

  SDL_Window* window_ = nullptr;
  bool full_ = false;
  bool by_hand_ = false;  // no window manager: the window is moved and sized here
  SDL_Rect windowed_{};   // where the window was before full screen, when done by hand
};

// Whether an X window manager runs on the window's display (_NET_SUPPORTING_WM_CHECK on the
// root window names a live window); true on other video drivers.
bool WindowManagerRuns(SDL_Window* window);

}  // namespace window

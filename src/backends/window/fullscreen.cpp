/*
 * Switches the window between full screen and its earlier place. Start decides once whether a
 * window manager is there to ask, and Set then either leaves the work to SDL or moves and sizes
 * the window itself, so Start has to run before Toggle.
 */
#include "backends/window/fullscreen.h"

#include "backends/window/xlib_calls.h"
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace window {

bool WindowManagerRuns(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const std::optional<X11Window> on_x11 = OnX11(window);
  if (!on_x11) return true;
  const XlibCalls* x = Xlib();
  if (!x || !x->intern_atom || !x->get_window_property || !x->free || !x->default_root_window) {
    return true;
  }
  Display* display = on_x11->display;
  const Atom check = x->intern_atom(display, "_NET_SUPPORTING_WM_CHECK", False);
  // The root's property names the manager's window, which names itself: a manager that has
  // gone leaves the root's property behind, but not its window's.
  auto named = [&](Window on, Window& out) {
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    // Xlib hands format 32 data back as an array of longs, which is why the single item can be
    // read as a Window.
    const bool read = x->get_window_property(display, on, check, 0, 1, False, XA_WINDOW, &type,
                                             &format, &count, &after, &data) == Success &&
                      data && count == 1 && format == 32;
    if (read) out = *reinterpret_cast<Window*>(data);
    // Data may have been allocated even when the checks above fail.
    if (data) x->free(data);
    return read;
  };
  Window manager = 0, itself = 0;
  return named(x->default_root_window(display), manager) && named(manager, itself) &&
         itself == manager;
#else
  (void)window;
  return true;
#endif
}

void Fullscreen::Start(SDL_Window* window, bool full) {
  window_ = window;
  // This must be known before Set, which chooses its method by it.
  by_hand_ = !WindowManagerRuns(window);
  if (full) Set(true);
  SDL_ShowWindow(window_);
  if (full && by_hand_) SDL_RaiseWindow(window_);
}

void Fullscreen::Toggle() {
  Set(!full_);
}

void Fullscreen::Set(bool full) {
  // Without this return a second Set(true) would save the full-screen rectangle as the windowed
  // one.
  if (full == full_) return;
  full_ = full;
  if (!by_hand_) {
    SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return;
  }
  if (full) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(window_);
    // An unknown display index falls back to display 0.
    if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) return;
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
  } else {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
}

}  // namespace window

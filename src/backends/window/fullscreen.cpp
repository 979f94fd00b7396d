#include "backends/window/fullscreen.h"

#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace window {

bool WindowManagerRuns(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (!x11) return true;
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                              unsigned long*, unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  using DefaultRoot = Window (*)(Display*);
  auto intern = reinterpret_cast<InternAtom>(SDL_LoadFunction(x11, "XInternAtom"));
  auto get = reinterpret_cast<GetProperty>(SDL_LoadFunction(x11, "XGetWindowProperty"));
  auto free = reinterpret_cast<Free>(SDL_LoadFunction(x11, "XFree"));
  auto root = reinterpret_cast<DefaultRoot>(SDL_LoadFunction(x11, "XDefaultRootWindow"));
  bool runs = true;
  if (intern && get && free && root) {
    Display* display = info.info.x11.display;
    const Atom check = intern(display, "_NET_SUPPORTING_WM_CHECK", False);
    // The root's property names the manager's window, which names itself: a manager that has
    // gone leaves the root's property behind, but not its window's.
    auto named = [&](Window on, Window& out) {
      Atom type;
      int format;
      unsigned long count = 0, after;
      unsigned char* data = nullptr;
      const bool read = get(display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                            &after, &data) == Success &&
                        data && count == 1 && format == 32;
      if (read) out = *reinterpret_cast<Window*>(data);
      if (data) free(data);
      return read;
    };
    Window manager = 0, itself = 0;
    runs = named(root(display), manager) && named(manager, itself) && itself == manager;
  }
  SDL_UnloadObject(x11);
  return runs;
#else
  (void)window;
  return true;
#endif
}

void Fullscreen::Start(SDL_Window* window, bool full) {
  window_ = window;
  by_hand_ = !WindowManagerRuns(window);
  if (full) Set(true);
  SDL_ShowWindow(window_);
  if (full && by_hand_) SDL_RaiseWindow(window_);
}

void Fullscreen::Toggle() {
  Set(!full_);
}

void Fullscreen::Set(bool full) {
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
    if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) return;
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
  } else {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
}

}  // namespace window

// The host's Xlib, for what the window does on X beyond SDL (the title in UTF-8, full screen
// without a window manager, the direct-rendering check, the own connection): taken from the
// library at run time rather than linked, so that the program needs no X to start and runs on
// Wayland or with no display at all. SDL loads the same library for its own window on X.
#pragma once
#include <SDL.h>
#include <SDL_syswm.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace window {

#if defined(SDL_VIDEO_DRIVER_X11)

// The Xlib functions the window uses. Each is null where the library lacks it: a user checks
// those it calls and, without them, does without X as it would on another video driver.
struct XlibCalls {
  Atom (*intern_atom)(Display*, const char*, Bool) = nullptr;
  int (*get_window_property)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                             unsigned long*, unsigned long*, unsigned char**) = nullptr;
  int (*change_property)(Display*, Window, Atom, Atom, int, int, const unsigned char*,
                         int) = nullptr;
  int (*free)(void*) = nullptr;
  Window (*default_root_window)(Display*) = nullptr;
  int (*flush)(Display*) = nullptr;
  Bool (*query_extension)(Display*, const char*, int*, int*, int*) = nullptr;
  int (*events_queued)(Display*, int) = nullptr;
  int (*connection_number)(Display*) = nullptr;
  GC (*create_gc)(Display*, Drawable, unsigned long, XGCValues*) = nullptr;
  int (*free_gc)(Display*, GC) = nullptr;
  Status (*get_window_attributes)(Display*, Window, XWindowAttributes*) = nullptr;
  XImage* (*create_image)(Display*, Visual*, unsigned int, int, int, char*, unsigned int,
                          unsigned int, int, int) = nullptr;
  int (*put_image)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int,
                   unsigned int) = nullptr;

  // The names of the functions above that the library lacks.
  std::vector<std::string> missing;
};

// The calls from the library of that name, which then stays open for the program's run; null
// when it cannot be opened.
std::unique_ptr<const XlibCalls> LoadXlib(const char* library);

// The host's Xlib (libX11.so.6), opened on the first call; null where it is not there.
const XlibCalls* Xlib();

// Where a window is on X: its connection and its id.
struct X11Window {
  Display* display;
  Window id;
};
// The window's connection and id; nothing where the window is not on X.
std::optional<X11Window> OnX11(SDL_Window* window);

#endif

}  // namespace window

/*
 * Finds Xlib's functions at run time and tells whether a window is on X. LoadXlib fills the table
 * name by name through Take, Xlib keeps one table for the whole program, and OnX11 supplies the
 * display and window id that the table's functions need.
 */
#include "backends/window/xlib_calls.h"

namespace window {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {
template <typename Function>
void Take(void* library, const char* name, Function& function, std::vector<std::string>& missing) {
  function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  // A lacking function does not stop the load: its pointer stays null and its name is noted.
  if (!function) missing.emplace_back(name);
}
}  // namespace

std::unique_ptr<const XlibCalls> LoadXlib(const char* library) {
  // Never unloaded: SDL may hold the same library, and a look at X can come at any time.
  void* handle = SDL_LoadObject(library);
  if (!handle) return nullptr;
  auto calls = std::make_unique<XlibCalls>();
  std::vector<std::string>& missing = calls->missing;
  Take(handle, "XInternAtom", calls->intern_atom, missing);
  Take(handle, "XGetWindowProperty", calls->get_window_property, missing);
  Take(handle, "XChangeProperty", calls->change_property, missing);
  Take(handle, "XFree", calls->free, missing);
  Take(handle, "XDefaultRootWindow", calls->default_root_window, missing);
  Take(handle, "XFlush", calls->flush, missing);
  Take(handle, "XQueryExtension", calls->query_extension, missing);
  Take(handle, "XEventsQueued", calls->events_queued, missing);
  Take(handle, "XConnectionNumber", calls->connection_number, missing);
  Take(handle, "XCreateGC", calls->create_gc, missing);
  Take(handle, "XFreeGC", calls->free_gc, missing);
  Take(handle, "XGetWindowAttributes", calls->get_window_attributes, missing);
  Take(handle, "XCreateImage", calls->create_image, missing);
  Take(handle, "XPutImage", calls->put_image, missing);
  return calls;
}

// The static is set once, so a failed load is remembered as null and not tried again.
const XlibCalls* Xlib() {
  // Kept past the program's end, for a window that lets go of X late.
  static const XlibCalls* const calls = LoadXlib("libX11.so.6").release();
  return calls;
}

std::optional<X11Window> OnX11(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version from the struct before filling it, so it must be set first.
  SDL_VERSION(&info.version);
  // The x11 member belongs to a union and means something only once the subsystem is known to be
  // X11.
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Window{info.info.x11.display, info.info.x11.window};
}

#endif

}  // namespace window

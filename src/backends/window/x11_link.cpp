#include "backends/window/x11_link.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <ctime>

namespace window {

#if defined(SDL_VIDEO_DRIVER_X11)

struct X11Link::Calls {
  int (*events_queued)(Display*, int);
  int (*connection_number)(Display*);
  GC (*create_gc)(Display*, Drawable, unsigned long, XGCValues*);
  int (*free_gc)(Display*, GC);
  Status (*get_window_attributes)(Display*, Window, XWindowAttributes*);
  XImage* (*create_image)(Display*, Visual*, unsigned int, int, int, char*, unsigned int,
                          unsigned int, int, int);
  int (*put_image)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int);
};

namespace {
template <typename Function>
bool Load(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  return function != nullptr;
}
}  // namespace

X11Link::~X11Link() {
  Close();
}

void X11Link::Close() {
  ForgetImage();
  if (gc_) calls_->free_gc(static_cast<Display*>(display_), static_cast<GC>(gc_));
  gc_ = nullptr;
  display_ = nullptr;
  delete calls_;
  calls_ = nullptr;
  if (library_) SDL_UnloadObject(library_);
  library_ = nullptr;
}

bool X11Link::Open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  library_ = SDL_LoadObject("libX11.so.6");
  if (!library_) return false;
  auto* calls = new Calls{};
  const bool loaded = Load(library_, "XEventsQueued", calls->events_queued) &&
                      Load(library_, "XConnectionNumber", calls->connection_number) &&
                      Load(library_, "XCreateGC", calls->create_gc) &&
                      Load(library_, "XFreeGC", calls->free_gc) &&
                      Load(library_, "XGetWindowAttributes", calls->get_window_attributes) &&
                      Load(library_, "XCreateImage", calls->create_image) &&
                      Load(library_, "XPutImage", calls->put_image);
  Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  if (!loaded || !calls->get_window_attributes(display, info.info.x11.window, &attributes)) {
    delete calls;
    SDL_UnloadObject(library_);
    library_ = nullptr;
    return false;
  }
  calls_ = calls;
  display_ = display;
  window_ = info.info.x11.window;
  visual_ = attributes.visual;
  depth_ = attributes.depth;
  gc_ = calls_->create_gc(display, window_, 0, nullptr);
  return true;
}

bool X11Link::WaitForEvents(uint64_t timeout_ns) const {
  auto* display = static_cast<Display*>(display_);
  // Sends what is buffered and takes in what already arrived (also what came in while Xlib
  // waited for an answer), which the socket no longer shows.
  if (calls_->events_queued(display, QueuedAfterFlush) > 0) return true;
  pollfd connection{calls_->connection_number(display), POLLIN, 0};
  const timespec timeout{static_cast<time_t>(timeout_ns / 1'000'000'000),
                         static_cast<long>(timeout_ns % 1'000'000'000)};
  // A signal counts as an event: SDL turns some into events (a termination into a quit).
  return ppoll(&connection, 1, &timeout, nullptr) != 0;
}

void X11Link::ForgetImage() {
  if (!image_) return;
  auto* image = static_cast<XImage*>(image_);
  image->data = nullptr;  // the surface's pixels stay SDL's
  image->f.destroy_image(image);
  image_ = nullptr;
}

bool X11Link::PutRects(const SDL_Surface* surface, const SDL_Rect* rects, int count) {
  if (!display_ || !gc_ || surface->format->BytesPerPixel != 4) return false;
  auto* display = static_cast<Display*>(display_);
  if (surface->pixels != image_pixels_ || surface->w != image_width_ ||
      surface->h != image_height_ || surface->pitch != image_pitch_) {
    ForgetImage();
    image_ = calls_->create_image(display, static_cast<Visual*>(visual_), depth_, ZPixmap, 0,
                                  static_cast<char*>(surface->pixels), surface->w, surface->h, 32,
                                  surface->pitch);
    auto* image = static_cast<XImage*>(image_);
    if (image) {
      // The surface holds pixels in this machine's byte order; Xlib turns them where the server's
      // differs, as SDL's own image does.
      image->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;
      if (image->bits_per_pixel != 32) ForgetImage();
    }
    image_pixels_ = surface->pixels;
    image_width_ = surface->w;
    image_height_ = surface->h;
    image_pitch_ = surface->pitch;
  }
  if (!image_) return false;
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& rect = rects[i];
    calls_->put_image(display, window_, static_cast<GC>(gc_), static_cast<XImage*>(image_), rect.x,
                      rect.y, rect.x, rect.y, rect.w, rect.h);
  }
  return true;
}

#else

struct X11Link::Calls {};
X11Link::~X11Link() = default;
void X11Link::Close() {}
bool X11Link::Open(SDL_Window*) {
  return false;
}
bool X11Link::WaitForEvents(uint64_t) const {
  return true;
}
bool X11Link::PutRects(const SDL_Surface*, const SDL_Rect*, int) {
  return false;
}
void X11Link::ForgetImage() {}

#endif

}  // namespace window

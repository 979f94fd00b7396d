#include "backends/window/x11_link.h"

#include <poll.h>

#include <ctime>

#include "backends/window/xlib_calls.h"

namespace window {

#if defined(SDL_VIDEO_DRIVER_X11)

X11Link::~X11Link() {
  Close();
}

void X11Link::Close() {
  ForgetImage();
  if (gc_) x_->free_gc(static_cast<Display*>(display_), static_cast<GC>(gc_));
  gc_ = nullptr;
  display_ = nullptr;
  x_ = nullptr;
}

bool X11Link::Open(SDL_Window* window) {
  const std::optional<X11Window> on_x11 = OnX11(window);
  if (!on_x11) return false;
  const XlibCalls* x = Xlib();
  if (!x || !x->events_queued || !x->connection_number || !x->create_gc || !x->free_gc ||
      !x->get_window_attributes || !x->create_image || !x->put_image) {
    return false;
  }
  XWindowAttributes attributes;
  if (!x->get_window_attributes(on_x11->display, on_x11->id, &attributes)) return false;
  x_ = x;
  display_ = on_x11->display;
  window_ = on_x11->id;
  visual_ = attributes.visual;
  depth_ = attributes.depth;
  gc_ = x_->create_gc(on_x11->display, window_, 0, nullptr);
  return true;
}

bool X11Link::WaitForEvents(uint64_t timeout_ns) const {
  auto* display = static_cast<Display*>(display_);
  // Sends what is buffered and takes in what already arrived (also what came in while Xlib
  // waited for an answer), which the socket no longer shows.
  if (x_->events_queued(display, QueuedAfterFlush) > 0) return true;
  pollfd connection{x_->connection_number(display), POLLIN, 0};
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
    image_ = x_->create_image(display, static_cast<Visual*>(visual_), depth_, ZPixmap, 0,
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
    x_->put_image(display, window_, static_cast<GC>(gc_), static_cast<XImage*>(image_), rect.x,
                  rect.y, rect.x, rect.y, rect.w, rect.h);
  }
  return true;
}

#else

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

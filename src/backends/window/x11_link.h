// The window's own X connection, where SDL's window is on X: sleeping on its socket until an
// event or a deadline (to the microsecond, where SDL's wait counts whole milliseconds and
// reads the socket many times a wake-up), and sending changed areas of the window's surface as
// plain images without waiting for the server's answer, where SDL's own update of the surface
// makes a round trip on every present.
//
#pragma once
#include <SDL.h>

#include <cstdint>

namespace window {

struct XlibCalls;

class X11Link {
 public:
  X11Link() = default;
  X11Link(const X11Link&) = delete;
  X11Link& operator=(const X11Link&) = delete;
  ~X11Link();

  // Takes the window's connection; false (and inactive) where the window is not on X or Xlib
  // lacks what is needed.
  bool Open(SDL_Window* window);
  // Lets go of the connection (before the window goes).
  void Close();
  bool Active() const { return display_ != nullptr; }

  // Sends what was asked for so far and sleeps until the connection has something to read, a
  // signal comes or timeout_ns passed; false when the time passed.
  bool WaitForEvents(uint64_t timeout_ns) const;

  // Sends the rectangles of the window's surface (32 bits a pixel, in the window's own layout)
  // to the window; false when the surface does not suit (then nothing was sent). They go out
  // with the next wait or look at the events (SDL's too), which follows within a millisecond.
  bool PutRects(const SDL_Surface* surface, const SDL_Rect* rects, int count);

 private:
  void ForgetImage();

  const XlibCalls* x_ = nullptr;
  void* display_ = nullptr;  // Display*
  unsigned long window_ = 0;
  void* visual_ = nullptr;  // Visual*
  int depth_ = 0;
  void* gc_ = nullptr;     // GC
  void* image_ = nullptr;  // XImage* over the surface's pixels, which it does not own
  const void* image_pixels_ = nullptr;
  int image_width_ = 0, image_height_ = 0, image_pitch_ = 0;
};

}  // namespace window

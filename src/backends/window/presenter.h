// The window and what it shows: the emulated screen in true colour, scaled sharply into the
// window at the monitor's 4:3 shape, black around it. Only what changed since the last present
// is converted, scaled and sent.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/window/fullscreen.h"
#include "backends/window/sharp_scaler.h"
#include "backends/window/view_geometry.h"
#include "backends/window/window.h"
#include "backends/window/x11_link.h"
#include "machine/display.h"

namespace window {

// The screen of a video mode: 320x200, 640x480, or 720x400 for text.
Size ModeSize(uint8_t mode);

class Presenter {
 public:
  Presenter() = default;
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;
  ~Presenter();

  // Opens the window; on failure returns what went wrong (SDL's words), else an empty string.
  std::string Open(const WindowOptions& options, const std::string& title);

  // Shows what the display shows now: takes the machine's change since the last present
  // (machine::TakeDisplayChange) and converts, scales and sends only that, or everything after
  // the window was resized, exposed or switched (scratch is room for the text mode's
  // conversion); never waits for the host's vertical sync.
  void Present(machine::DisplayImage& scratch);
  // The next present redraws the whole window.
  void Invalidate() { redraw_ = true; }

  void ToggleFullscreen();
  bool Full() const { return fullscreen_.Full(); }
  void ShowHostPointer(bool shown);

  // The screen pixel (of a screen of the given size) under a position in window coordinates.
  Point ScreenPixelAt(Point window_position, Size screen) const;
  // Where the screen of that size is shown in the window's drawable pixels.
  Rect ShownRect(Size screen) const;
  // Whether the window's own surface is drawn (the software path) rather than an SDL renderer.
  bool DrawsToSurface() const { return renderer_ == nullptr; }

  SDL_Window* Window() const { return window_; }
  // The window's X connection, where it is on X (else inactive).
  const X11Link& X11() const { return x11_; }

 private:
  static int WatchEvents(void* presenter, SDL_Event* event);
  Size DrawableSize() const;
  // Converts the changed area of the screen into source_; false when nothing is to be drawn.
  bool UpdateSource(machine::DisplayImage& scratch, bool whole,
                    std::vector<machine::ScreenRect>& changed);
  void PresentToSurface(const std::vector<machine::ScreenRect>& changed, bool whole);
  void PresentWithRenderer(const std::vector<machine::ScreenRect>& changed, bool whole);
  bool EnsureTextures(Size screen, Size stage);

  bool keep_aspect_ = true;
  bool integer_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;       // none: drawn straight into the window's surface
  SDL_Texture* screen_texture_ = nullptr;  // the mode's own size, nearest-neighbour
  SDL_Texture* stage_texture_ = nullptr;   // whole multiples of the screen, filtered on the way out
  Size screen_size_, stage_size_;
  bool targets_ = false;  // the renderer can draw into a texture
  int host_pointer_ = -1;
  bool redraw_ = true;            // the window needs everything drawn again
  std::vector<uint32_t> source_;  // the screen in host colours at the mode's own size
  Size source_size_;              // of source_
  SharpScaler scaler_;
  SDL_Surface* drawn_surface_ = nullptr;  // the window surface last drawn into, and its size
  Size drawn_size_;
  SDL_Surface* staging_ = nullptr;  // for a window surface not in 32-bit XRGB
  std::vector<SDL_Rect> sent_;
  X11Link x11_;
  Fullscreen fullscreen_;
};

}  // namespace window

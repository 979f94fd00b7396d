// The window and what it shows: the emulated screen in true colour, scaled sharply into the
// window at the monitor's 4:3 shape, black around it.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "backends/window/view_geometry.h"
#include "backends/window/window.h"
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

  // Converts what the display shows now, uploads, scales and presents it (scratch is room for
  // the conversion); never waits for the host's vertical sync.
  void Present(machine::DisplayImage& scratch);

  void ToggleFullscreen();
  void ShowHostPointer(bool shown);

  // The screen pixel (of a screen of the given size) under a position in window coordinates.
  Point ScreenPixelAt(Point window_position, Size screen) const;

  SDL_Window* Window() const { return window_; }

 private:
  // The screen's texture, and the stage's when it is wanted (stage not empty).
  bool EnsureTextures(Size screen, Size stage);
  Rect ShownRect(Size screen) const;
  Size DrawableSize() const;

  bool keep_aspect_ = true;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_texture_ = nullptr;  // the mode's own size, nearest-neighbour
  SDL_Texture* stage_texture_ = nullptr;   // whole multiples of the screen, filtered on the way out
  Size screen_size_, stage_size_;
  bool targets_ = false;  // the renderer can draw into a texture
  int host_pointer_ = -1;
};

}  // namespace window

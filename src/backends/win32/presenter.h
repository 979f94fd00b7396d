// The window and what it shows: the emulated screen at the monitor's 4:3 shape, black around
// it, through the SDL window's sharp scaler (whole multiples, each pixel edge smoothed over at
// most one window pixel) into a DIB that GDI copies 1:1; only what the machine changed is
// converted, scaled and copied again. Full screen is a borderless window over the monitor.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "backends/win32/win32.h"
#include "backends/window/sharp_scaler.h"
#include "backends/window/view_geometry.h"
#include "machine/display.h"

namespace win32 {

using window::Point;
using window::Rect;
using window::Size;

// Where the window's messages go; called from inside the message dispatch, so it must not
// throw (the backend only notes what happened and acts once the dispatch has returned).
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // True when the message was handled; result is then the window procedure's answer.
  virtual bool OnMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) = 0;
};

class Presenter {
 public:
  Presenter() = default;
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;
  ~Presenter();

  // Opens the window; on failure returns what went wrong, else an empty string.
  std::string Open(const WindowOptions& options, const std::wstring& title, MessageSink* sink);

  // Shows what the display shows now: what changed since the last present, or all of it when
  // `redraw` (the window changed); scratch is room for conversions.
  void Present(machine::DisplayImage& scratch, bool redraw);

  void ToggleFullscreen();
  bool Fullscreen() const { return fullscreen_; }
  // Whether the host's arrow shows over the picture (the driver's pointer stands for it).
  void ShowHostPointer(bool shown) { host_pointer_ = shown; }

  // The screen pixel under a client-area position, for the screen last presented.
  Point ScreenPixelAt(Point client) const;

  HWND Window() const { return window_; }

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  Size ClientSize() const;
  Rect ShownRect(Size screen) const;
  // A rectangle of the output (in its own pixels) to its place in the window.
  void Copy(HDC dc, Rect area) const;
  // The whole output and the bars around it.
  void DrawAll(HDC dc) const;

  HWND window_ = nullptr;
  MessageSink* sink_ = nullptr;
  bool keep_aspect_ = true;
  bool integer_ = false;
  bool fullscreen_ = false;
  bool host_pointer_ = false;
  WINDOWPLACEMENT placement_{sizeof(WINDOWPLACEMENT)};  // the window before full screen
  std::vector<uint32_t> source_;                        // the screen in host colours
  Size source_size_;
  window::SharpScaler scaler_;
  std::vector<uint32_t> output_;  // the picture at the window's size, top row first
  Rect shown_;                    // where it stands in the client area
};

}  // namespace win32

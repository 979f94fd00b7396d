// The window and what it shows: the emulated screen through GDI, scaled sharply at the monitor's
// 4:3 shape with black around it; full screen as a borderless window over the whole monitor.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "backends/win32/view_fit.h"
#include "backends/win32/win32.h"
#include "machine/display.h"

namespace win32 {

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

  // Shows the image (the display as rendered now) and keeps it for repainting.
  void Present(const machine::DisplayImage& image);
  // Paints what was last presented (WM_PAINT, a resize).
  void Repaint();

  void ToggleFullscreen();
  bool Fullscreen() const { return fullscreen_; }
  // Whether the host's arrow shows over the picture (the driver's pointer stands for it).
  void ShowHostPointer(bool shown) { host_pointer_ = shown; }
  bool HostPointerShown() const { return host_pointer_; }

  // The screen pixel under a client-area position, for the screen last presented.
  Point ScreenPixelAt(Point client) const;

  HWND Window() const { return window_; }

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  Size ClientSize() const;
  void Draw(HDC dc);

  HWND window_ = nullptr;
  MessageSink* sink_ = nullptr;
  bool keep_aspect_ = true;
  bool fullscreen_ = false;
  bool host_pointer_ = false;
  WINDOWPLACEMENT placement_{sizeof(WINDOWPLACEMENT)};  // the window before full screen
  Size screen_;                                         // the presented image's own size
  Size stage_;                                          // its sharp stage
  std::vector<uint32_t> stage_pixels_;
  machine::DisplayImage shown_;  // kept so a new client size can get a new stage
};

}  // namespace win32

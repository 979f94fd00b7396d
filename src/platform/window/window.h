// The window backend's entry, as the program's main() calls it. The backend (SDL2) lives in the
// library zorbant_window beside this header; main() uses it only when that library is built.
#pragma once
#include <functional>

namespace platform::window {

struct WindowOptions {
  bool fullscreen = false;
  int scale = 0;            // the window as N times the screen; 0: the backend's choice
  bool keep_aspect = true;  // keep the 4:3 picture (false: --no-aspect)
};

// Called after platform::PowerOn() with the issue directory set; the machine time the backend
// gives starts at 0 there. The backend shows platform::RenderDisplay() (skipping presents while
// platform::DisplayChangeCount() stands still), draws the driver's own pointer when
// platform::mouse::Driver() shows it, and feeds input through platform/input.h.
//
// Opens the window, installs the window backend (platform::SetBackend), runs the program until
// it returns or halts, and takes the backend out again. Returns the exit code: 0 when the
// program returned, the code of its Halt, 255 when the window was closed. When no window can
// be opened it writes one line on standard error and returns 2.
int RunInWindow(const WindowOptions& options, const std::function<void()>& program);

}  // namespace platform::window

// The Windows backend's entry, as the program's main() calls it in the Windows build: the
// machine in a window of its own on the Windows API alone (GDI, no SDL).
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "machine/backend.h"
#include "machine/machine_stats.h"

namespace win32 {

struct WindowOptions {
  bool fullscreen = false;  // start covering the monitor (Alt+Enter toggles)
  int scale = 0;            // the window as N times 320x240; 0: the largest of 3, 2, 1 that fits
  bool keep_aspect = true;  // keep the 4:3 picture (false: --no-aspect)
  bool integer = false;     // whole multiples of the screen only, black around (--integer)
  // A folder or file (UTF-8) dropped on the window: makes it the issue (machine::files) and
  // returns "", or returns the one line that says why it cannot. Unset: drops are ignored.
  std::function<std::string(const std::string& path)> open_issue;
  // Called when Alt+Enter went to full screen (true) or back (false).
  std::function<void(bool fullscreen)> fullscreen_changed;
  // Given the window's backend, the backend to install in its place (one that records the run
  // or replays a recording through it); unset: the window's own.
  std::function<machine::Backend&(machine::Backend& window)> wrap;
  // A replay: the user's keys and mouse do not reach the program; Esc ends it like a close.
  bool input_ignored = false;
  // Called with the path of each screenshot saved (Ctrl+F5).
  std::function<void(const std::filesystem::path&)> screenshot_saved;
};

// Called after machine::PowerOn() with the issue directory set. Opens the window, installs the
// backend, runs the program until it returns or halts and takes the backend out again. Returns
// the exit code: 0 when the program returned, the code of its Halt, 255 when the window was
// closed or Ctrl+C reached the console. When no window can be opened it reports one line (on the
// console, else in a message box) and returns 2. The console's text goes to the console as it
// is written when there is one; otherwise, when the program ends normally, it is shown in a
// message box, as the DOS program's user read it on the text screen. The run's machine figures
// go to stats. A dropped issue that opens starts the program again on it, from power-on.
int RunInWindow(const WindowOptions& options, const std::function<void()>& program,
                machine::MachineStats& stats);

}  // namespace win32

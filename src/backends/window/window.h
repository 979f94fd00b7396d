// The window backend's entry, as the program's main() calls it. The backend (SDL2) lives in the
// library zorbant_window beside this header; main() uses it only when that library is built.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "machine/backend.h"
#include "machine/machine_stats.h"

namespace window {

struct WindowOptions {
  bool fullscreen = false;          // start in desktop full screen (Alt+Enter toggles)
  int scale = 0;                    // the window as N times 320x240; 0: the backend's choice (3)
  bool keep_aspect = true;          // keep the 4:3 picture (false: --no-aspect)
  bool host_typematic = false;      // held keys repeat at the host's rate, not the PC keyboard's
  std::string issue_name;           // the title's name of the issue (empty: the directory's own)
  std::filesystem::path shots_dir;  // where Ctrl+F5 writes (empty: the pictures folder's zorbant/)
  // Called when the person changed a setting in the window (Alt+Enter; the window's size, told
  // at the end of the run), with the options as they now stand.
  std::function<void(const WindowOptions&)> changed;
  // A folder or file dropped on the window: makes it the issue (machine::files) and returns "",
  // or returns the one line that says why it cannot. Unset: drops are ignored.
  std::function<std::string(const std::string& path)> open_issue;
  bool integer = false;  // whole multiples of the screen only, black around (--integer)
  // Given the window's backend, the backend to install in its place (one that records the run
  // or replays a recording through it); unset: the window's own.
  std::function<machine::Backend&(machine::Backend& window)> wrap;
  // A replay: the user's keys and mouse do not reach the program; Esc ends it like a close.
  bool input_ignored = false;
};

// Called after machine::PowerOn() with the issue directory set (the window's title names it);
// the machine time the backend gives starts at 0 there and runs on the host's steady clock.
// The backend shows what the display shows (the frame buffer or planes through the attribute
// registers, the pixel mask and the DAC; the text screen in mode 03h) at the end of every
// retrace after which machine::DisplayChangeCount() has moved. While the driver's own pointer
// is shown (the reader) the host's arrow stands for it; otherwise the host pointer is hidden
// over the window. Input goes in through machine/input.h.
//
// Opens the window, installs the window backend (machine::SetBackend), runs the program until
// it returns or halts, and takes the backend out again; the headless backend's clock then
// carries on from the run's last machine time, so figures read afterwards (--stats) are the
// run's. Returns the exit code: 0 when the program returned, the code of its Halt, 255 when the
// window was closed or SIGINT arrived. A dropped issue that opens starts the program again on
// it, from power-on. When no window can be opened it writes one line on
// standard error and returns 2.
// The run's machine figures go to stats.
int RunInWindow(const WindowOptions& options, const std::function<void()>& program,
                machine::MachineStats& stats);

}  // namespace window

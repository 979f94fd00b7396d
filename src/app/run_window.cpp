#include "app/run_window.h"

#include <cstdio>

#include "machine/files_state.h"
#include "machine/power_on.h"

#ifdef ZORBANT_HAVE_WINDOW
#include "backends/window/window.h"
#endif

namespace app {

int RunWindow(const Options& options, const std::filesystem::path& issue_dir,
              const std::function<void()>& program, machine::MachineStats& stats) {
#ifdef ZORBANT_HAVE_WINDOW
  machine::files::SetIssueDir(issue_dir);
  machine::PowerOn();
  window::WindowOptions window;
  window.fullscreen = options.fullscreen;
  window.scale = options.scale;
  window.keep_aspect = options.keep_aspect;
  return window::RunInWindow(window, program, stats);
#else
  (void)options, (void)issue_dir, (void)program, (void)stats;
  std::fputs("zorbant: this build has no window; run it with --headless\n", stderr);
  return 2;
#endif
}

}  // namespace app

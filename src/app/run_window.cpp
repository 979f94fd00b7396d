#include "app/run_window.h"

#include <cstdio>

#include "platform/files_state.h"
#include "platform/power_on.h"

#ifdef ZORBANT_HAVE_WINDOW
#include "platform/window/window.h"
#endif

namespace app {

int RunWindow(const Options& options, const std::filesystem::path& issue_dir,
              const std::function<void()>& program) {
#ifdef ZORBANT_HAVE_WINDOW
  platform::files::SetIssueDir(issue_dir);
  platform::PowerOn();
  platform::window::WindowOptions window;
  window.fullscreen = options.fullscreen;
  window.scale = options.scale;
  window.keep_aspect = options.keep_aspect;
  return platform::window::RunInWindow(window, program);
#else
  (void)options, (void)issue_dir, (void)program;
  std::fputs("zorbant: this build has no window; run it with --headless\n", stderr);
  return 2;
#endif
}

}  // namespace app

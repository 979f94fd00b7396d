#include "app/run_window.h"

#include <cstdio>

#include "app/issue_dir.h"
#include "machine/files_state.h"
#include "machine/power_on.h"

#ifdef ZORBANT_HAVE_WINDOW
#include "backends/window/window.h"
#endif
#ifdef ZORBANT_HAVE_WIN32
#include "backends/win32/win32.h"
#endif

namespace app {

int RunWindow(const Options& options,
              const std::shared_ptr<const machine::files::IssueSource>& issue,
              const std::function<void()>& program, machine::MachineStats& stats) {
#ifdef ZORBANT_HAVE_WINDOW
  machine::files::SetIssueSource(issue);
  machine::PowerOn();
  window::WindowOptions window;
  window.fullscreen = options.fullscreen;
  window.scale = options.scale;
  window.keep_aspect = options.keep_aspect;
  window.open_issue = [](const std::string& path) {
    IssueChoice dropped = OpenIssue(path);
    for (const std::string& note : dropped.notes) std::fprintf(stderr, "%s\n", note.c_str());
    if (!dropped.source) return dropped.error;
    machine::files::SetIssueSource(dropped.source);
    return std::string();
  };
  window.integer = options.integer;
  return window::RunInWindow(window, program, stats);
#elif defined(ZORBANT_HAVE_WIN32)
  machine::files::SetIssueSource(issue);
  machine::PowerOn();
  win32::WindowOptions window;
  window.fullscreen = options.fullscreen;
  window.scale = options.scale;
  window.keep_aspect = options.keep_aspect;
  return win32::RunInWindow(window, program, stats);
#else
  (void)options, (void)issue, (void)program, (void)stats;
  std::fputs("zorbant: this build has no window; run it with --headless\n", stderr);
  return 2;
#endif
}

}  // namespace app

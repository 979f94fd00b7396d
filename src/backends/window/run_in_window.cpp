// The window backend's entry: SDL up, the backend in, the program run, everything out again.
#include <SDL.h>

#include <cstdio>

#include "backends/window/interrupt_signal.h"
#include "backends/window/presenter.h"
#include "backends/window/window.h"
#include "backends/window/window_backend.h"
#include "backends/window/window_icon.h"
#include "backends/window/window_title.h"
#include "machine/backend.h"
#include "machine/files_state.h"
#include "machine/halt.h"
#include "machine/machine_stats.h"
#include "machine/power_on.h"

namespace window {

namespace {

struct SdlVideo {
  bool up = false;
  SdlVideo() {
    // Ctrl+C in the terminal is ours to handle, as Ctrl-Break, not a request to close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    up = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  ~SdlVideo() { SDL_Quit(); }
};

// Installs the backend for the run; taking it out, it leaves the run's figures (--stats) behind.
class InstalledBackend {
 public:
  InstalledBackend(machine::Backend& backend, machine::MachineStats& stats) : stats_(stats) {
    machine::SetBackend(&backend);
  }
  ~InstalledBackend() {
    stats_ = machine::CollectMachineStats();
    machine::SetBackend(nullptr);
  }
  InstalledBackend(const InstalledBackend&) = delete;
  InstalledBackend& operator=(const InstalledBackend&) = delete;

 private:
  machine::MachineStats& stats_;
};

}  // namespace

int RunInWindow(const WindowOptions& options, const std::function<void()>& program,
                machine::MachineStats& stats) {
  SdlVideo video;
  if (!video.up) {
    std::fprintf(stderr,
                 "zorbant: cannot open a window (%s); check DISPLAY, or run with --headless\n",
                 SDL_GetError());
    return 2;
  }
  WindowOptions chosen = options;
  if (chosen.issue_name.empty()) chosen.issue_name = IssueName(machine::files::IssueDir());
  Presenter presenter;
  const std::string error = presenter.Open(chosen, TitleText(chosen.issue_name, MouseNote::kNone));
  if (!error.empty()) {
    std::fprintf(stderr,
                 "zorbant: cannot open a window (%s); check DISPLAY, or run with --headless\n",
                 error.c_str());
    return 2;
  }
  ShowIcon(presenter.Window());
  SDL_StartTextInput();
  InterruptCatcher interrupt;
  WindowBackend backend(presenter, chosen);
  backend.IgnoreInput(options.input_ignored);
  InstalledBackend installed(options.wrap ? options.wrap(backend) : backend, stats);
  for (;;) {
    try {
      program();
      backend.PresentNow();  // the exit text, for as long as the program is still there
      backend.NoteFinalSettings();
      return 0;
    } catch (const machine::ProgramHalt& halt) {
      if (!backend.TakeRestart()) {
        backend.NoteFinalSettings();
        return halt.exit_code;
      }
    }
    machine::PowerOn();
    backend.IssueChanged();
  }
}

}  // namespace window

// The window backend's entry: SDL up, the backend in, the program run, everything out again.
#include <SDL.h>

#include <cstdio>

#include "platform/backend.h"
#include "platform/files_state.h"
#include "platform/halt.h"
#include "platform/headless_backend.h"
#include "platform/window/interrupt_signal.h"
#include "platform/window/presenter.h"
#include "platform/window/window.h"
#include "platform/window/window_backend.h"

namespace platform::window {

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

// Installs the backend for the run. Taking it out, the machine's clock goes on in the headless
// backend from where the window left it, so figures read after the run (--stats) are the run's.
class InstalledBackend {
 public:
  explicit InstalledBackend(WindowBackend& backend) : backend_(backend) { SetBackend(&backend); }
  ~InstalledBackend() {
    headless::HeadlessBackend& after = headless::TheBackend();
    after.SetLimitNs(UINT64_MAX);
    after.AdvanceTo(backend_.NowNs());
    after.SetLimitNs(backend_.NowNs() + headless::HeadlessBackend::kDefaultLimitNs);
    SetBackend(nullptr);
  }
  InstalledBackend(const InstalledBackend&) = delete;
  InstalledBackend& operator=(const InstalledBackend&) = delete;

 private:
  WindowBackend& backend_;
};

std::string TitleFor(const std::filesystem::path& issue_dir) {
  return "Zorbant \xE2\x80\x93 " + issue_dir.string();
}

}  // namespace

int RunInWindow(const WindowOptions& options, const std::function<void()>& program) {
  SdlVideo video;
  if (!video.up) {
    std::fprintf(stderr,
                 "zorbant: cannot open a window (%s); check DISPLAY, or run with --headless\n",
                 SDL_GetError());
    return 2;
  }
  Presenter presenter;
  const std::string error = presenter.Open(options, TitleFor(files::IssueDir()));
  if (!error.empty()) {
    std::fprintf(stderr,
                 "zorbant: cannot open a window (%s); check DISPLAY, or run with --headless\n",
                 error.c_str());
    return 2;
  }
  SDL_StartTextInput();
  InterruptCatcher interrupt;
  WindowBackend backend(presenter);
  InstalledBackend installed(backend);
  try {
    program();
    backend.PresentNow();  // the exit text, for as long as the program is still there
  } catch (const ProgramHalt& halt) {
    return halt.exit_code;
  }
  return 0;
}

}  // namespace platform::window

// The Win32 backend's entry: the window up, the backend in, the program run, everything out.
#include <windows.h>

#include <filesystem>
#include <memory>

#include "backends/win32/console_break.h"
#include "backends/win32/host_process.h"
#include "backends/win32/presenter.h"
#include "backends/win32/win32.h"
#include "backends/win32/win32_backend.h"
#include "machine/backend.h"
#include "machine/console_state.h"
#include "machine/files_state.h"
#include "machine/halt.h"
#include "machine/machine_stats.h"
#include "machine/power_on.h"

namespace win32 {

namespace {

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

std::wstring TitleFor(std::filesystem::path issue) {
  return L"Zorbant \u2013 " + issue.make_preferred().wstring();
}

}  // namespace

int RunInWindow(const WindowOptions& options, const std::function<void()>& program,
                machine::MachineStats& stats) {
  // Sharp pixels on a scaled desktop: Windows would otherwise stretch the whole window again.
  SetProcessDPIAware();
  const bool console = HasConsole();
  // Without a console the text is kept and shown when the program ends.
  machine::console::SetEcho(console);
  Presenter presenter;
  std::unique_ptr<Win32Backend> backend;
  struct Sink : MessageSink {
    Win32Backend* backend = nullptr;
    bool OnMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override {
      return backend && backend->OnMessage(message, wparam, lparam, result);
    }
  } sink;
  const std::string error = presenter.Open(options, TitleFor(machine::files::IssueDir()), &sink);
  if (!error.empty()) {
    Tell("zorbant: cannot open a window (" + error + "); run it with --headless");
    return 2;
  }
  backend =
      std::make_unique<Win32Backend>(presenter, options.open_issue, options.fullscreen_changed);
  backend->IgnoreInput(options.input_ignored);
  backend->OnScreenshot(options.screenshot_saved);
  sink.backend = backend.get();
  ConsoleBreakCatcher console_break;
  int exit_code = 0;
  {
    InstalledBackend installed(options.wrap ? options.wrap(*backend) : *backend, stats);
    for (;;) {
      try {
        program();
        backend->PresentNow();  // the exit text, for as long as the program is still there
        break;
      } catch (const machine::ProgramHalt& halt) {
        exit_code = halt.exit_code;
        if (!backend->TakeRestart()) break;
      }
      exit_code = 0;
      machine::PowerOn();
      SetWindowTextW(presenter.Window(), TitleFor(machine::files::IssueDir()).c_str());
    }
  }
  sink.backend = nullptr;
  ShowWindow(presenter.Window(), SW_HIDE);
  if (!console && exit_code == 0 && !machine::console::Written().empty()) {
    ShowMessageBox(machine::console::Written(), false);
  }
  return exit_code;
}

}  // namespace win32

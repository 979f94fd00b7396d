#include "backends/web/run_in_browser.h"

#include <emscripten.h>

#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "backends/common/issue_identity.h"
#include "backends/common/state_json.h"
#include "backends/web/browser_events.h"
#include "backends/web/browser_page.h"
#include "backends/web/browser_recording.h"
#include "backends/web/stored_png.h"
#include "backends/web/web_backend.h"
#include "formats/catalogue_find.h"
#include "formats/issue_package.h"
#include "machine/backend.h"
#include "machine/console_state.h"
#include "machine/files_state.h"
#include "machine/power_on.h"

namespace web {

namespace {

WebBackend& TheBackend() {
  static WebBackend backend;
  return backend;
}

// Where EndRun jumps to while the program runs. The frames between are left without running
// their destructors: the machine is switched off and on again, so nothing in them is needed.
std::jmp_buf* run_end = nullptr;
int end_code = 0;
// Shown in place of the console's text when the program could not start.
std::string start_error;

// Runs the program once; returns its exit code, or kRestart.
int RunOnce(const BrowserProgram& program, const std::string& issue_dir) {
  WebBackend& backend = TheBackend();
  const bool record = TakeRecordRequest();
  // The issue's identity before the start: the page runs while the browser digests it, and
  // input that comes meanwhile is dropped by the fresh start below rather than reaching the
  // recorded machine unrecorded.
  const std::string identity = record ? backends::IssueIdentity(issue_dir) : std::string();
  backend.Start();
  SetBackend(&backend);
  start_error.clear();
  // A folder of the page's file system, or a floppy's disk image the page put there, read by the
  // same reader as on the desktop (archives other than zip have no reader in this build).
  std::error_code not_there;
  if (std::filesystem::is_regular_file(issue_dir, not_there)) {
    formats::IssuePackage image = formats::OpenIssueFile(issue_dir, nullptr);
    if (!image.tree) {
      machine::PowerOn();
      page::ProgramStarted(issue_dir);
      start_error = "zorbant: " + image.error + "\n";
      return 2;
    }
    machine::files::SetIssueSource(machine::files::TreeSource(std::move(image.tree), issue_dir));
  } else {
    machine::files::SetIssueDir(issue_dir);
  }
  machine::PowerOn();
  machine::console::SetEcho(false);  // the page shows the console's text itself
  page::ProgramStarted(issue_dir);
  // The issue's table of contents must be there before anything is shown, as on the desktop.
  const formats::CatalogueFound catalogue =
      formats::FindCatalogue(machine::files::Source(), std::nullopt);
  if (!catalogue.catalogue) {
    start_error = "zorbant: " + catalogue.error + "\n";
    return 2;
  }
  if (record) BeginRecording(backend, identity);
  static std::jmp_buf end;
  if (setjmp(end) != 0) {
    run_end = nullptr;
    return end_code;
  }
  run_end = &end;
  program.run();
  run_end = nullptr;
  return 0;
}

}  // namespace

void EndRun(int exit_code) {
  if (!run_end) std::abort();  // nothing runs that could end
  end_code = exit_code;
  std::longjmp(*run_end, 1);
}

void RunInBrowser(const BrowserProgram& program, const std::string& first_issue_dir) {
  WebBackend& backend = TheBackend();
  ListenToBrowser(backend, "#screen");
  std::string issue_dir = first_issue_dir;
  for (;;) {
    const int exit_code = RunOnce(program, issue_dir);
    // A run left for another ends its recording as a closed window does.
    EndRecording(backend, exit_code == kRestart ? 255 : exit_code);
    if (exit_code != kRestart) {
      backend.PresentNow();
      page::ProgramEnded(exit_code,
                         start_error.empty() ? machine::console::Written() : start_error);
      while (!backend.StartRequested()) page::Sleep(60'000, true);
    }
    issue_dir = backend.TakeRequestedDir();
  }
}

}  // namespace web

// What the page's script may ask of the program.
extern "C" {

// Starts the program again on the issue in this directory of the page's file system.
EMSCRIPTEN_KEEPALIVE void zorbant_open_issue(const char* issue_dir) {
  web::TheBackend().RequestStart(issue_dir);
}

// The machine's and the program's state as one JSON object (as the headless "state" writes it).
EMSCRIPTEN_KEEPALIVE const char* zorbant_state_json() {
  static std::string json;
  json = backends::StateJson();
  return json.c_str();
}

// The next run is recorded: the page starts the issue again after this.
EMSCRIPTEN_KEEPALIVE void zorbant_record_next() {
  web::RecordNextRun();
}

// Ends the recording of the run, which goes on unrecorded; the page gets the recording's text.
EMSCRIPTEN_KEEPALIVE void zorbant_record_stop() {
  web::EndRecording(web::TheBackend(), 255);
}

// The name of a screenshot taken now (a recording notes it, and its replay writes it).
EMSCRIPTEN_KEEPALIVE const char* zorbant_shot_name() {
  static std::string name;
  name = web::ShotName();
  return name.c_str();
}

// The screen as shown, as an indexed PNG at the mode's own size: its length into *length.
EMSCRIPTEN_KEEPALIVE const uint8_t* zorbant_screenshot_png(uint32_t* length) {
  static std::vector<uint8_t> png;
  png = web::EncodeStoredPng(machine::RenderDisplay());
  *length = static_cast<uint32_t>(png.size());
  return png.data();
}

// Figures of the pacing: screens presented, and the last run of waits (whole nanoseconds: no
// floating-point formatting comes into the program for them).
EMSCRIPTEN_KEEPALIVE const char* zorbant_figures_json() {
  static std::string json;
  const auto& figures = web::TheBackend().Stats();
  json = "{\"frames_presented\":" + std::to_string(figures.frames_presented) +
         ",\"wait_runs\":" + std::to_string(figures.wait_runs) +
         ",\"wait_run_count\":" + std::to_string(figures.wait_run_count) +
         ",\"wait_run_asked_ns\":" + std::to_string(figures.wait_run_asked_ns) +
         ",\"wait_run_ns\":" + std::to_string(figures.wait_run_host_ns) + "}";
  return json.c_str();
}

}  // extern "C"

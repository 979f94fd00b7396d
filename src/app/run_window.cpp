#include "app/run_window.h"

#include <cstdio>
#include <fstream>
#include <optional>

#include "app/issue_dir.h"
#include "app/kept_settings.h"
#include "app/recording_check.h"
#include "backends/common/issue_identity.h"
#include "backends/common/png_writer.h"
#include "backends/common/recording.h"
#include "backends/common/utf8_path.h"
#include "formats/catalogue_find.h"
#include "formats/message_text.h"
#include "machine/display.h"
#include "machine/files_state.h"
#include "machine/input.h"
#include "machine/issue_catalogue.h"
#include "machine/power_on.h"

#ifdef ZORBANT_HAVE_WINDOW
#include "backends/window/screenshot.h"
#include "backends/window/window.h"
#endif
#ifdef ZORBANT_HAVE_WIN32
#include "backends/win32/win32.h"
#endif

namespace app {

namespace {

// A folder or file dropped on the window becomes the issue, or the line says why not. The
// magazine needs its table of contents before it shows anything: an issue without one is not
// taken, and the one that runs goes on.
[[maybe_unused]] std::string TakeDroppedIssue(const std::filesystem::path& path) {
  IssueChoice dropped = OpenIssue(path);
  for (const std::string& note : dropped.notes) {
    std::fprintf(stderr, "%s\n", formats::EscapeControls(note).c_str());
  }
  if (!dropped.source) return formats::EscapeControls(dropped.error);
  const formats::CatalogueFound catalogue =
      formats::FindCatalogue(*dropped.source, machine::CatalogueFile());
  if (!catalogue.catalogue) return formats::EscapeControls("zorbant: " + catalogue.error);
  machine::files::SetIssueSource(dropped.source);
  return std::string();
}

}  // namespace

#ifdef ZORBANT_HAVE_WINDOW
namespace {

// A replayed recording's shots go into the current folder.
void WriteReplayShot(const std::string& file) {
  const std::vector<uint8_t> png = machine::EncodePng(machine::RenderDisplay());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out) std::fprintf(stderr, "zorbant: cannot write %s; check the folder\n", file.c_str());
}

}  // namespace
#endif

int RunWindow(const Options& line_options, const std::vector<std::string>& given,
              const std::shared_ptr<const machine::files::IssueSource>& issue,
              const std::function<void()>& program, machine::MachineStats& stats) {
#ifdef ZORBANT_HAVE_WINDOW
  KeptSettings kept(SettingsPath());
  Options options = line_options;
  kept.ApplyTo(options, given);
  machine::files::SetIssueSource(issue);
  machine::PowerOn();
  window::WindowOptions window;
  window.fullscreen = options.fullscreen;
  window.scale = options.scale;
  window.keep_aspect = options.keep_aspect;
  window.open_issue = [](const std::string& path) { return TakeDroppedIssue(path); };
  window.integer = options.integer;
  window.host_typematic = options.host_typematic;
  if (options.window_shots) window.shots_dir = *options.window_shots;
  kept.WindowStarts(window.fullscreen, window.scale);
  window.changed = [&kept](const window::WindowOptions& now) {
    kept.NoteWindow(now.fullscreen, now.scale);
  };
  if (options.replay) {
    backends::Recording recording;
    std::string error;
    if (!LoadRecording(*options.replay, recording, error) ||
        !(error = CheckRecording(recording, *options.replay, issue->Place(), options.force))
             .empty()) {
      std::fprintf(stderr, "zorbant: %s\n", error.c_str());
      return 2;
    }
    std::optional<backends::ReplayBackend> replay;
    window.input_ignored = true;
    window.wrap = [&](machine::Backend& inner) -> machine::Backend& {
      return replay.emplace(inner, std::move(recording), true, WriteReplayShot);
    };
    return window::RunInWindow(window, program, stats);
  }
  if (options.record) {
    std::ofstream out(*options.record, std::ios::trunc);
    if (!out) {
      std::fprintf(stderr, "zorbant: cannot write the recording %s; check the folder\n",
                   options.record->c_str());
      return 2;
    }
    std::optional<backends::RecordingBackend> recorder;
    window.wrap = [&](machine::Backend& inner) -> machine::Backend& {
      recorder.emplace(inner, out);
      recorder->Begin(ZORBANT_VERSION, backends::IssueIdentity(issue->Place()));
      machine::SetInputObserver(&*recorder);
      window::SetScreenshotListener(
          [&](const std::filesystem::path& path) { recorder->Shot(path.filename().string()); });
      return *recorder;
    };
    const int exit_code = window::RunInWindow(window, program, stats);
    window::SetScreenshotListener(nullptr);
    machine::SetInputObserver(nullptr);
    if (recorder) recorder->End(exit_code);
    return exit_code;
  }
  return window::RunInWindow(window, program, stats);
#elif defined(ZORBANT_HAVE_WIN32)
  if (line_options.record || line_options.replay) {
    std::fputs(
        "zorbant: --record and --replay are not in the Windows program yet; replay a "
        "recording with --headless --script FILE\n",
        stderr);
    return 2;
  }
  KeptSettings kept(SettingsPath());
  Options options = line_options;
  kept.ApplyTo(options, given);
  machine::files::SetIssueSource(issue);
  machine::PowerOn();
  win32::WindowOptions window;
  window.fullscreen = options.fullscreen;
  window.scale = options.scale;
  window.keep_aspect = options.keep_aspect;
  window.integer = options.integer;
  window.open_issue = [](const std::string& path) {
    return TakeDroppedIssue(backends::PathFromUtf8(path));
  };
  kept.WindowStarts(window.fullscreen, window.scale);
  window.fullscreen_changed = [&kept, scale = window.scale](bool fullscreen) {
    kept.NoteWindow(fullscreen, scale);
  };
  return win32::RunInWindow(window, program, stats);
#else
  (void)line_options, (void)given, (void)issue, (void)program, (void)stats;
  std::fputs("zorbant: this build has no window; run it with --headless\n", stderr);
  return 2;
#endif
}

}  // namespace app

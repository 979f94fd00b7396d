/*
 * Runs a program in a window, through whichever window backend the build has. Both versions of
 * RunWindow take the same path: settings are merged under the command line, the machine is given
 * its issue and powered on, the window's options and callbacks are filled in, and a recording or
 * replay is wrapped around the backend if asked for. The callbacks refer to local objects here,
 * which works because RunInWindow returns before those go out of scope.
 */
#include "app/run_window.h"

#include <cstdio>

#include "app/issue_dir.h"
#include "app/kept_settings.h"
#include "app/window_recording.h"
#include "backends/common/utf8_path.h"
#include "formats/catalogue_find.h"
#include "formats/message_text.h"
#include "machine/files_state.h"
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
  // A line of text means the drop was refused; the empty string at the end means it was taken.
  if (!dropped.source) return formats::EscapeControls(dropped.error);
  const formats::CatalogueFound catalogue =
      formats::FindCatalogue(*dropped.source, machine::CatalogueFile());
  if (!catalogue.catalogue) return formats::EscapeControls("zorbant: " + catalogue.error);
  // The change comes last, after everything that can refuse the drop, so a refused one leaves the
  // running issue in place.
  machine::files::SetIssueSource(dropped.source);
  return std::string();
}

}  // namespace

int RunWindow(const Options& line_options, const std::vector<std::string>& given,
              const std::shared_ptr<const machine::files::IssueSource>& issue,
              const std::function<void()>& program, machine::MachineStats& stats) {
#ifdef ZORBANT_HAVE_WINDOW
  KeptSettings kept(SettingsPath());
  Options options = line_options;
  // Works on a copy, as the caller's options are const. The merge must come before the window's
  // fields are filled from it.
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
  // The baseline is the merged result, so values from the command line do not count as changes
  // made in the window.
  kept.WindowStarts(window.fullscreen, window.scale);
  window.changed = [&kept](const window::WindowOptions& now) {
    kept.NoteWindow(now.fullscreen, now.scale);
  };
  WindowRecording recording;
  // Done before the window opens, so a recording that cannot be used ends the run with a message
  // and code 2.
  if (const std::string error = recording.Prepare(options, issue->Place()); !error.empty()) {
    std::fprintf(stderr, "zorbant: %s\n", error.c_str());
    return 2;
  }
  if (recording.Active()) {
    // During a replay the input comes from the recording, and the user's own would disturb it.
    window.input_ignored = recording.Replaying();
    window.wrap = [&](machine::Backend& inner) -> machine::Backend& {
      return recording.Wrap(inner);
    };
    window::SetScreenshotListener(
        [&](const std::filesystem::path& path) { recording.ScreenshotSaved(path); });
    const int exit_code = window::RunInWindow(window, program, stats);
    // The listener is set outside the window's options and refers to the local recording, so it
    // has to be removed before this function returns.
    window::SetScreenshotListener(nullptr);
    recording.Finish(exit_code);
    return exit_code;
  }
  return window::RunInWindow(window, program, stats);
#elif defined(ZORBANT_HAVE_WIN32)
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
    // The name arrives as UTF-8. A path made directly from a narrow string would be read in the
    // system's code page on Windows, and other letters would be garbled.
    return TakeDroppedIssue(backends::PathFromUtf8(path));
  };
  kept.WindowStarts(window.fullscreen, window.scale);
  // This backend reports full screen alone. Passing the starting scale back each time makes
  // NoteWindow see no change in size, so the kept scale is not touched.
  window.fullscreen_changed = [&kept, scale = window.scale](bool fullscreen) {
    kept.NoteWindow(fullscreen, scale);
  };
  WindowRecording recording;
  if (const std::string error = recording.Prepare(options, issue->Place()); !error.empty()) {
    std::fprintf(stderr, "zorbant: %s\n", error.c_str());
    return 2;
  }
  if (recording.Active()) {
    window.input_ignored = recording.Replaying();
    window.wrap = [&](machine::Backend& inner) -> machine::Backend& {
      return recording.Wrap(inner);
    };
    window.screenshot_saved = [&](const std::filesystem::path& path) {
      recording.ScreenshotSaved(path);
    };
  }
  const int exit_code = win32::RunInWindow(window, program, stats);
  // Called here whether or not a recording is active, unlike in the version above.
  recording.Finish(exit_code);
  return exit_code;
#else
  (void)line_options, (void)given, (void)issue, (void)program, (void)stats;
  std::fputs("zorbant: this build has no window; run it with --headless\n", stderr);
  return 2;
#endif
}

}  // namespace app

/*
 * Sits between the window and the machine for a run that is recorded or replayed. Prepare must
 * succeed first, since it opens the output or loads the recording; Wrap then builds the recorder
 * or the replayer around the window's backend, and Finish ends a recording with the exit code.
 * When both options are given, replay wins.
 */
#include "app/window_recording.h"

#include <cstdio>
#include <vector>

#include "app/recording_check.h"
#include "backends/common/issue_identity.h"
#include "backends/common/png_writer.h"
#include "backends/common/utf8_path.h"
#include "machine/display.h"
#include "machine/input.h"

namespace app {

namespace {

// A replayed recording's shots go into the current folder.
void WriteReplayShot(const std::string& file) {
  const std::vector<uint8_t> png = machine::EncodePng(machine::RenderDisplay());
  std::ofstream out(backends::PathFromUtf8(file), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out) std::fprintf(stderr, "zorbant: cannot write %s; check the folder\n", file.c_str());
}

}  // namespace

std::string WindowRecording::Prepare(const Options& options,
                                     const std::filesystem::path& issue_place) {
  if (options.replay) {
    backends::Recording recording;
    std::string error;
    // CheckRecording runs only once the recording has loaded, and its answer goes into the same
    // error string, where empty means it passed.
    if (!LoadRecording(*options.replay, recording, error) ||
        !(error = CheckRecording(recording, *options.replay, issue_place, options.force)).empty()) {
      return error;
    }
    recording_ = std::move(recording);
    replay_ = true;
  } else if (options.record) {
    out_.open(backends::PathFromUtf8(*options.record), std::ios::binary | std::ios::trunc);
    if (!out_) return "cannot write the recording " + *options.record + "; check the folder";
    issue_identity_ = backends::IssueIdentity(issue_place);
    record_ = true;
  }
  return {};
}

machine::Backend& WindowRecording::Wrap(machine::Backend& window) {
  // The recording is moved into the replayer, so this can be done once for each Prepare.
  if (replay_) return replayer_.emplace(window, std::move(*recording_), true, WriteReplayShot);
  recorder_.emplace(window, out_);
  recorder_->Begin(ZORBANT_VERSION, issue_identity_);
  machine::SetInputObserver(&*recorder_);
  return *recorder_;
}

void WindowRecording::ScreenshotSaved(const std::filesystem::path& path) {
  if (recorder_) recorder_->Shot(backends::Utf8Of(path.filename()));
}

void WindowRecording::Finish(int exit_code) {
  if (!recorder_) return;
  // The observer points into recorder_, so it is taken out before the recording is ended.
  machine::SetInputObserver(nullptr);
  recorder_->End(exit_code);
}

}  // namespace app

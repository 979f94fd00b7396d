// What --record and --replay put between a window (the SDL one or the Win32 one) and the
// machine: the recorder or the replay, the file, and the window's screenshots named in it.
#pragma once
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/options.h"
#include "backends/common/recording.h"
#include "machine/backend.h"

namespace app {

class WindowRecording {
 public:
  // Opens the file to record into, or reads the recording to replay and checks it against the
  // issue (unless --force). Returns "" or the line that says what is wrong.
  std::string Prepare(const Options& options, const std::filesystem::path& issue_place);
  bool Active() const { return record_ || replay_; }
  bool Replaying() const { return replay_; }
  // The backend to install in the window's place, once the window has its own.
  machine::Backend& Wrap(machine::Backend& window);
  // The user saved a screenshot at path: a recording names it, and its replay writes it again.
  void ScreenshotSaved(const std::filesystem::path& path);
  // The run ended with this exit code.
  void Finish(int exit_code);

 private:
  bool record_ = false, replay_ = false;
  std::string issue_identity_;
  std::ofstream out_;
  std::optional<backends::RecordingBackend> recorder_;
  std::optional<backends::Recording> recording_;
  std::optional<backends::ReplayBackend> replayer_;
};

}  // namespace app

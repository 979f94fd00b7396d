/*
 * Runs a program on the headless machine and leaves its results in files, in stats and in the exit
 * code. RunHeadless sets the machine up, loads the script or recording, opens the outputs, and
 * then runs. Problems in the input or in opening an output return 2 before the program starts. A
 * recording takes a longer way than a script: a ReplayBackend is put in front of the headless
 * backend for the run and taken away afterwards.
 */
#include "app/run_headless.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/recording_check.h"
#ifdef ZORBANT_HAVE_ANIMATION
#include "backends/common/animation.h"
#endif
#include "backends/common/png_writer.h"
#include "backends/common/recording.h"
#include "backends/common/shot_path.h"
#include "backends/common/utf8_path.h"
#include "backends/headless/frame_log.h"
#include "backends/headless/headless.h"
#include "backends/headless/headless_backend.h"
#include "formats/message_text.h"
#include "machine/display.h"
#include "machine/halt.h"

namespace app {

namespace {

// Far more than any script a person writes, and few enough events to fit in memory whatever the
// script holds.
constexpr size_t kMaxScriptBytes = size_t{4} << 20;

// One line on standard error, with what came from outside shown escaped.
void Say(const std::string& message) {
  std::fprintf(stderr, "zorbant: %s\n", formats::EscapeControls(message).c_str());
}

// The script's text, or a message saying why there is none.
bool ReadScript(const std::string& name, std::string& text, std::string& error) {
  std::error_code ec;
  const std::filesystem::path path = backends::PathFromUtf8(name);
  // On some systems a directory opens like a file and fails at the first read, so it gets its own
  // message. With ec the test does not throw, and a missing path goes on to the open below.
  if (name != "-" && std::filesystem::is_directory(path, ec)) {
    error = "the script " + name + " is a directory; give the script's file";
    return false;
  }
  std::ifstream file;
  if (name != "-") {
    file.open(path, std::ios::binary);
    if (!file) {
      error = "cannot read the script " + name + "; check the name";
      return false;
    }
  }
  std::istream& in = name == "-" ? std::cin : file;
  // Room for one byte more than the limit: a script of exactly 4 MiB fits, and a longer one fills
  // the extra byte and is caught below without being read to its end.
  text.assign(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  // A script shorter than the buffer ends the read with eof and fail set, which is the normal
  // case. bad() singles out a real read error.
  if (in.bad()) {
    error = "cannot read the script " + name;
    return false;
  }
  if (text.size() > kMaxScriptBytes) {
    error = "the script " + name + " is longer than " + std::to_string(kMaxScriptBytes >> 20) +
            " MiB, more than a script can be";
    return false;
  }
  return true;
}

// A recording's shots go where the script's would (--shots).
std::filesystem::path replay_shots_dir;
// Handed to the ReplayBackend as a plain function, so it finds its directory in replay_shots_dir,
// which must be set before the replay starts.
void WriteReplayShot(const std::string& file) {
  // The name was checked to stay below the directory when the recording was read; a link there
  // could still lead away.
  const std::filesystem::path path = replay_shots_dir / backends::PathFromUtf8(file);
  if (!backends::LiesBelow(replay_shots_dir, path)) {
    Say(backends::Utf8Of(path) + " leads out of the shots directory through a link; not written");
    machine::Halt(2);
  }
  const std::vector<uint8_t> png = machine::EncodePng(machine::RenderDisplay());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A failed open also makes the write fail, so this one test covers both. The replay goes on
  // without the shot.
  if (!out) Say("cannot write " + path.string() + "; check that the directory exists");
}

}  // namespace

int RunHeadless(const Options& options,
                const std::shared_ptr<const machine::files::IssueSource>& issue,
                const std::function<void()>& program, machine::MachineStats& stats) {
  headless::Machine machine;
  machine.SetIssueSource(issue);
  machine.SetShotsDir(backends::PathFromUtf8(options.shots_dir));
  machine.SetClock(options.clock_hours, options.clock_minutes, options.clock_seconds);
  machine.Reset();
  machine.SetConsoleEcho(true);
  // Declared out here because the machine is given its address and uses it during Run, long after
  // the branch that fills it has ended.
  std::optional<backends::ReplayBackend> replay;
  if (options.script) {
    std::string text, error;
    if (!ReadScript(*options.script, text, error)) {
      Say(error);
      return 2;
    }
    try {
      // The content decides, not the file's name, so --script takes either kind, from standard
      // input too.
      if (backends::IsRecording(text)) {
        // A recording: its input goes in at its stamps, through the headless backend.
        backends::Recording recording = backends::ParseRecording(text);
        const std::string refusal =
            CheckRecording(recording, *options.script, issue->Place(), options.force);
        if (!refusal.empty()) {
          Say(refusal);
          return 2;
        }
        replay_shots_dir = options.shots_dir;
        replay.emplace(headless::TheBackend(), std::move(recording), false, WriteReplayShot);
        machine::SetBackend(&*replay);
      } else {
        machine.LoadScript(text);
      }
    } catch (const backends::RecordingError& recording_error) {
      Say(*options.script + ": " + recording_error.what());
      return 2;
    } catch (const headless::ScriptError& script_error) {
      Say(*options.script + ": " + script_error.what());
      return 2;
    }
  }
  // The frame observer holds this stream and the video by reference, so both have to outlive the
  // run.
  std::ofstream frames;
  if (options.frames) {
    // Binary: the same bytes, line ends included, on every system.
    frames.open(backends::PathFromUtf8(*options.frames), std::ios::binary | std::ios::trunc);
    if (!frames) {
      std::fprintf(stderr, "zorbant: cannot write the frame log %s; check the directory\n",
                   options.frames->c_str());
      return 2;
    }
  }
#ifdef ZORBANT_HAVE_ANIMATION
  backends::AnimationWriter video;
  if (options.video) {
    std::string error;
    if (!video.Open(backends::PathFromUtf8(*options.video), error)) {
      Say(error);
      return 2;
    }
  }
#else
  if (options.video) {
    Say("this build makes no animations (--video); the desktop build does");
    return 2;
  }
#endif
  if (options.frames || options.video) {
    // The count lives in the lambda itself, hence mutable; it starts at 0 and goes up once for
    // each frame observed. The log has microseconds: a start of 16683000 ns is written as 16683.
    machine.SetFrameObserver([&, number = uint64_t{0}](uint64_t start_ns,
                                                       const machine::DisplayImage& image) mutable {
      if (frames.is_open()) {
        frames << headless::FormatFrameLine({number, start_ns / 1000, headless::FrameHash(image)})
               << '\n';
      }
      ++number;
#ifdef ZORBANT_HAVE_ANIMATION
      video.Add(start_ns, image);
#endif
    });
  }
  headless::RunResult result = machine.Run(program, options.max_seconds);
#ifdef ZORBANT_HAVE_ANIMATION
  if (options.video) {
    std::string error;
    // A failure to finish the video is told but does not change the exit code, which stays that of
    // the run.
    if (!video.Finish(headless::TheBackend().NowNs(), error)) Say(error);
  }
#endif
  // The replay is destroyed when this function returns, so the machine must not be left pointing
  // at it.
  if (replay) machine::SetBackend(&headless::TheBackend());
  stats = machine::CollectMachineStats();
  if (!result.error.empty()) Say(result.error);
  // This adds the explanation; the exit code of a run cut short comes from result like that of any
  // other.
  if (result.timed_out) {
    std::fprintf(stderr,
                 "zorbant: stopped after %g seconds of virtual time (--max-time); the program "
                 "had not ended\n",
                 options.max_seconds);
  }
  return result.exit_code;
}

}  // namespace app

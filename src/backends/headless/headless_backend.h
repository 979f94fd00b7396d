// The headless backend: a virtual clock that moves only when the program polls or waits, and a
// timeline of scripted input, screenshots and state dumps.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "backends/common/idle_polls.h"
#include "backends/headless/frame_watch.h"
#include "backends/headless/script.h"
#include "machine/backend.h"

namespace headless {

class HeadlessBackend final : public machine::Backend {
 public:
  // Each poll costs this much machine time; after a run of polls that find nothing changed
  // (backends::IdlePolls), the clock jumps to the next moment at which something can change.
  static constexpr uint64_t kPollCostNs = 1'000;
  static constexpr uint64_t kDefaultLimitNs = 600'000'000'000;

  void Poll(machine::PollKind kind) override;
  void Delay(uint32_t milliseconds) override;
  uint64_t NowNs() const override { return now_ns_; }
  machine::TimeOfDay Clock() const override;

  // Time 0, no events, the default limit, no frame observer; the clock's start time of day and
  // the shots directory stay.
  void Reset();

  // Called at the start of every frame the display shows that differs from the frame before.
  void SetFrameObserver(FrameObserver observer) { frame_observer_ = std::move(observer); }
  // The end of a run: the screen as it is now counts as shown at the next frame start.
  void FlushFrames() { frame_watch_.Flush(now_ns_, frame_observer_); }
  void SetClockStart(int hours, int minutes, int seconds);
  void SetShotsDir(const std::filesystem::path& dir) { shots_dir_ = dir; }
  const std::filesystem::path& ShotsDir() const { return shots_dir_; }

  // Adds parsed events to the timeline; the next script starts where this one ends.
  void Append(ParsedScript script);
  uint64_t ScriptCursorNs() const;

  // Reaching the limit ends the program with exit code 124.
  void SetLimitNs(uint64_t limit_ns) { limit_ns_ = limit_ns; }
  bool TimedOut() const { return timed_out_; }
  void ClearTimedOut() { timed_out_ = false; }
  // A script action that failed (a shot that could not be written): it ends the run.
  const std::string& ActionError() const { return action_error_; }
  void ClearActionError() { action_error_.clear(); }

  // Lets time pass up to the given moment, running the events due on the way.
  void AdvanceTo(uint64_t target_ns);

 private:
  bool RunDueEvents();
  void Run(const ScriptEvent& event);
  void WriteFile(const ScriptEvent& event, const std::vector<uint8_t>& bytes);
  void CheckLimit();
  uint64_t NextEventNs() const;
  void WatchFrames() { frame_watch_.Watch(now_ns_, frame_observer_); }

  uint64_t now_ns_ = 0;
  uint64_t limit_ns_ = kDefaultLimitNs;
  uint64_t clock_start_s_ = 12 * 3600;
  std::vector<ScriptEvent> events_;
  size_t next_event_ = 0;
  uint64_t script_end_ns_ = 0;
  backends::IdlePolls idle_polls_;
  bool timed_out_ = false;
  std::string action_error_;
  std::filesystem::path shots_dir_ = ".";
  FrameObserver frame_observer_;
  FrameWatch frame_watch_;
};

HeadlessBackend& TheBackend();

}  // namespace headless

/*
 * Drives one program run on a virtual clock and plays scripted input against it. Time advances
 * when the program polls or delays and when a caller asks for it through AdvanceTo. Each advance
 * runs the events that have come due, lets the frame watch look at the screen and then holds the
 * clock against the limit. Events wait in a vector with an index to the next one. The limit, a
 * close event and a failed file write all leave through machine::Halt, so whatever explains the
 * end is stored before that call.
 */
#include "backends/headless/headless_backend.h"

#include <algorithm>
#include <cstdio>

#include "backends/common/png_writer.h"
#include "backends/common/shot_path.h"
#include "backends/common/state_json.h"
#include "backends/common/utf8_path.h"
#include "backends/common/whole_file.h"
#include "machine/activity.h"
#include "machine/display.h"
#include "machine/halt.h"
#include "machine/input.h"
#include "machine/mouse_state.h"
#include "machine/retrace.h"

namespace headless {

namespace {
constexpr uint64_t kNsPerSecond = 1'000'000'000;
constexpr uint64_t kNsPerDay = 86400 * kNsPerSecond;
}  // namespace

HeadlessBackend& TheBackend() {
  static HeadlessBackend backend;
  return backend;
}

void HeadlessBackend::Reset() {
  now_ns_ = 0;
  limit_ns_ = kDefaultLimitNs;
  events_.clear();
  next_event_ = 0;
  script_end_ns_ = 0;
  idle_polls_.Restart();
  timed_out_ = false;
  action_error_.clear();
  frame_observer_ = nullptr;
  frame_watch_.Reset();
}

void HeadlessBackend::SetClockStart(int hours, int minutes, int seconds) {
  clock_start_s_ = static_cast<uint64_t>(hours) * 3600 + minutes * 60 + seconds;
}

machine::TimeOfDay HeadlessBackend::Clock() const {
  // The remainder wraps the clock at midnight. A start of 12:00:00 is 43200 s; after 90 s of
  // virtual time the sum is 43290 s, shown as 12:01:30.
  uint64_t of_day = (clock_start_s_ * kNsPerSecond + now_ns_) % kNsPerDay;
  uint64_t hundredths = of_day / 10'000'000;
  machine::TimeOfDay time;
  time.hundredths = static_cast<uint8_t>(hundredths % 100);
  uint64_t seconds = hundredths / 100;
  time.seconds = static_cast<uint8_t>(seconds % 60);
  time.minutes = static_cast<uint8_t>(seconds / 60 % 60);
  time.hours = static_cast<uint8_t>(seconds / 3600);
  return time;
}

void HeadlessBackend::Append(ParsedScript script) {
  // Events not yet run stay in order before the new ones, which start no earlier than they end.
  events_.erase(events_.begin(), events_.begin() + static_cast<ptrdiff_t>(next_event_));
  // The erase took away exactly the events already run, so the first pending one now sits at index
  // 0.
  next_event_ = 0;
  for (ScriptEvent& event : script.events) events_.push_back(std::move(event));
  script_end_ns_ = std::max(script_end_ns_, script.end_ns);
}

// A new script begins after the one before it, but never in the past: with a script ending at 500
// ms it starts at 500 when the clock shows 200, and at 800 when the clock shows 800.
uint64_t HeadlessBackend::ScriptCursorNs() const {
  return std::max(now_ns_, script_end_ns_);
}

// With no event left the answer is the largest time, which drops out of the minimum taken in Poll.
uint64_t HeadlessBackend::NextEventNs() const {
  return next_event_ < events_.size() ? events_[next_event_].at_ns : UINT64_MAX;
}

void HeadlessBackend::Poll(machine::PollKind /*kind*/) {
  now_ns_ += kPollCostNs;
  const bool input_arrived = RunDueEvents();
  if (idle_polls_.Idle(input_arrived)) {
    // The program only waits: nothing it can see changes before the next retrace edge or the
    // next scripted event, so the time between is skipped.
    uint64_t next =
        std::min({machine::retrace::NextVerticalEdgeNs(now_ns_), NextEventNs(), limit_ns_});
    // The poll's own cost may already have carried the clock past the limit, so the minimum can
    // lie behind it; the clock must not run backwards.
    if (next > now_ns_) now_ns_ = next;
    if (RunDueEvents()) idle_polls_.Restart();
  }
  WatchFrames();
  CheckLimit();
}

void HeadlessBackend::Delay(uint32_t milliseconds) {
  // Widened before multiplying: 5000 ms is 5'000'000'000 ns, more than 32 bits hold.
  AdvanceTo(now_ns_ + static_cast<uint64_t>(milliseconds) * 1'000'000);
  idle_polls_.RestartCount();
}

// Goes from event to event instead of jumping to the target, so that each one runs at its own
// time. Events later than the limit stay pending.
void HeadlessBackend::AdvanceTo(uint64_t target_ns) {
  while (NextEventNs() <= target_ns && NextEventNs() <= limit_ns_) {
    // An event already overdue runs at the present time and does not pull the clock back.
    now_ns_ = std::max(now_ns_, NextEventNs());
    // Looked at before the event acts, so a frame begun by now is not credited with the event's
    // effect.
    WatchFrames();
    RunDueEvents();
  }
  now_ns_ = std::max(now_ns_, std::min(target_ns, limit_ns_));
  WatchFrames();
  CheckLimit();
}

void HeadlessBackend::CheckLimit() {
  if (now_ns_ >= limit_ns_) {
    timed_out_ = true;
    machine::Halt(124);
  }
}

bool HeadlessBackend::RunDueEvents() {
  bool any = false;
  while (next_event_ < events_.size() && events_[next_event_].at_ns <= now_ns_) {
    // Taken out first: an event may end the run, and must not run again in the next one.
    ScriptEvent event = events_[next_event_++];
    Run(event);
    any = true;
  }
  return any;
}

void HeadlessBackend::Run(const ScriptEvent& event) {
  using Kind = ScriptEvent::Kind;
  switch (event.kind) {
    case Kind::kKey:
      machine::KeyboardPush(event.character,
                            event.scan_code);  // a full buffer drops it, as the BIOS did
      break;
    case Kind::kCtrlBreak:
      machine::KeyboardPushCtrlBreak();
      break;
    case Kind::kMove:
      machine::MouseMoveTo(event.x, event.y);
      break;
    case Kind::kPress:
      // Works on the buttons held at this moment: with left down (1), pressing right (2) gives 3,
      // and releasing left afterwards leaves 2.
      machine::MouseSetButtons(machine::mouse::Driver().buttons | event.buttons);
      break;
    case Kind::kRelease:
      machine::MouseSetButtons(machine::mouse::Driver().buttons & ~event.buttons);
      break;
    case Kind::kShot:
      WriteFile(event, machine::EncodePng(machine::RenderDisplay()));
      break;
    case Kind::kState: {
      std::string json = backends::StateJson() + "\n";
      WriteFile(event, std::vector<uint8_t>(json.begin(), json.end()));
      break;
    }
    case Kind::kClose:
      // Closing the window ends the program at once, as Ctrl-Break does.
      machine::Halt(255);
  }
}

void HeadlessBackend::WriteFile(const ScriptEvent& event, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path path = shots_dir_ / backends::PathFromUtf8(event.file);
  if (!backends::LiesBelow(shots_dir_, path)) {
    // Stored before the halt, which does not come back here; Machine::Run hands the text on as the
    // result's error, with exit code 2.
    action_error_ = "script line " + std::to_string(event.line) + ": " + backends::Utf8Of(path) +
                    " leads out of the shots directory through a link; not written";
    machine::Halt(2);
  }
  if (!backends::WriteWholeFile(path, bytes)) {
    action_error_ = "script line " + std::to_string(event.line) + ": cannot write " +
                    backends::Utf8Of(path) + "; check that the directory exists and is writable";
    machine::Halt(2);
  }
}

}  // namespace headless

// Recordings of runs: every input the machine received, stamped by the program's own progress
// so that a replay hands it over at the same point of the program, whatever the clock did.
//
// The stamp counts the program's calls whose number does not depend on timing: its polls of
// the keyboard and the mouse, its reads of the clock and its waits of N milliseconds (not its
// reads of the retrace status, whose number depends on how fast the machine runs). An input
// that arrived during such a call is handed over at the start of that call in the replay; one
// that arrived after it (while the program watched the retrace) right after it, before the
// program's next counted call. The time of day the program read is recorded too, since it
// shows on the menus and seeds the game's random generator.
//
// The file is text in the headless script's manner (one command a line, # for comments):
//
//   version 1.0.0                  the program that recorded it
//   issue 3a7f...                  the SHA-256 of the issue's files (IssueIdentity)
//   poll N [after] [at SECONDS]    what follows happens at the N-th counted call from the last
//                                  poll line (or just after it), at that machine time
//   key NAME...  move X Y  press [left|right|both]  release [left|right|both]
//   shot FILE  close              as in a headless script
//   clock HH:MM:SS                 the real-time clock reads this from now on
//   seed HH:MM:SS.hh               the time of day that seeds the random generator next
#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "machine/backend.h"
#include "machine/input.h"

namespace backends {

struct RecordedEvent {
  enum class Kind { kKey, kCtrlBreak, kMove, kPress, kRelease, kShot, kClock, kSeed, kClose };
  uint64_t stamp = 0;  // 2 x counted calls begun, +1 for "after"
  uint64_t at_ns = 0;  // machine time when it happened in the recorded run
  size_t line = 0;
  Kind kind = Kind::kKey;
  uint8_t character = 0, scan_code = 0;
  int32_t x = 0, y = 0;
  uint16_t buttons = 0;
  std::string file;
  machine::TimeOfDay time;
};

struct Recording {
  std::string version, issue;  // empty when the file does not say
  std::vector<RecordedEvent> events;
};

class RecordingError : public std::runtime_error {
 public:
  // The message's control characters are shown escaped (\x01): it goes to a terminal.
  RecordingError(size_t line, const std::string& message);
};

// True when the text is a recording (it has a poll line) rather than a timed script.
bool IsRecording(std::string_view text);
// Throws RecordingError naming the first line it cannot understand.
Recording ParseRecording(std::string_view text);

// Stands between the machine and a backend and writes down every input the backend hands the
// machine. Install it as the machine's backend and input observer for the run.
class RecordingBackend final : public machine::Backend, public machine::InputObserver {
 public:
  // The text goes to out as it is written; or, piece by piece, to put (the browser keeps it in
  // memory, without a stream's code).
  RecordingBackend(machine::Backend& inner, std::ostream& out);
  using Output = std::function<void(std::string_view text)>;
  RecordingBackend(machine::Backend& inner, Output put);
  // The file's first lines: what recorded it and on which issue.
  void Begin(const std::string& version, const std::string& issue);
  // A screenshot that the user took now, saved under this name.
  void Shot(const std::string& name);
  // The run ended with this exit code; a closed window (255) is written as close.
  void End(int exit_code);

  void Poll(machine::PollKind kind) override;
  void Delay(uint32_t milliseconds) override;
  uint64_t NowNs() const override { return inner_.NowNs(); }
  machine::TimeOfDay Clock() const override;
  machine::TimeOfDay SeedClock() const override;

  void Key(uint8_t character, uint8_t scan_code) override;
  void CtrlBreak() override;
  void MouseMove(int32_t x, int32_t y) override;
  void MouseButtons(uint16_t buttons) override;

 private:
  void Put(const std::string& text) const;
  void Write(const std::string& command) const;

  machine::Backend& inner_;
  Output put_;
  mutable uint64_t calls_ = 0;   // counted calls begun
  mutable bool inside_ = false;  // within the inner backend's part of a counted call
  mutable uint64_t written_stamp_ = 0;
  mutable bool clock_written_ = false;
  mutable machine::TimeOfDay clock_;
  uint16_t buttons_ = 0;
};

// Stands between the machine and a backend and hands the machine a recording's input at its
// stamps, and its clock readings. With keep_pace, a counted poll that comes before the machine
// time its input came at in the recording waits for it (a replay in a window at the pace of the
// recorded run). Shots go to on_shot; close ends the program as a closed window does.
class ReplayBackend final : public machine::Backend {
 public:
  using ShotWriter = void (*)(const std::string& file);
  ReplayBackend(machine::Backend& inner, Recording recording, bool keep_pace, ShotWriter on_shot);

  void Poll(machine::PollKind kind) override;
  void Delay(uint32_t milliseconds) override;
  uint64_t NowNs() const override { return inner_.NowNs(); }
  machine::TimeOfDay Clock() const override;
  machine::TimeOfDay SeedClock() const override;

  bool Finished() const { return next_ >= recording_.events.size(); }

 private:
  // A counted call begins: what was stamped up to its start happens now.
  void BeginCounted() const;
  void HandOver(uint64_t up_to_stamp) const;

  machine::Backend& inner_;
  Recording recording_;
  bool keep_pace_;
  ShotWriter on_shot_;
  mutable uint64_t calls_ = 0;
  mutable size_t next_ = 0;
  mutable bool clock_known_ = false, seed_known_ = false;
  mutable machine::TimeOfDay clock_, seed_;
  mutable uint16_t buttons_ = 0;
};

}  // namespace backends

// The machine in a browser page: machine time on the page's clock (backends::MachineClock), the
// screen presented at the end of every retrace that has something new to show, the page's keys and
// pointer fed in, and the page asleep while the program only polls.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/common/button_latch.h"
#include "backends/common/idle_polls.h"
#include "backends/common/machine_clock.h"
#include "backends/common/typematic.h"
#include "backends/web/browser_keys.h"
#include "backends/web/pointer_mapping.h"
#include "machine/backend.h"
#include "machine/display.h"

namespace web {

class WebBackend final : public machine::Backend {
 public:
  // A retrace edge closer than this is met by polling on: a sleep cannot be this short.
  static constexpr uint64_t kShortestSleepNs = 1'000'000;
  // A program that waits for a key sleeps until input arrives, looking again this often; one that
  // keeps asking for keys or the mouse (and not for the retrace) sleeps until input or this long.
  static constexpr double kKeyWaitSleepMs = 1000;
  static constexpr double kInputPollSleepMs = 50;

  void Poll(machine::PollKind kind) override;
  void Delay(uint32_t milliseconds) override;
  uint64_t NowNs() const override { return clock_.NowNs(); }
  machine::TimeOfDay Clock() const override;

  // A fresh machine: time 0 from now, nothing presented, no input waiting.
  void Start();
  // Shows the screen as it is now (the last picture, when the program has ended).
  void PresentNow();

  // Input from the page (called by the browser's event handlers, between the program's steps).
  // KeyDown returns whether the key was the program's (the page then does nothing with it).
  // The browser's own repeats of a held key are the program's but type nothing: the keyboard's
  // repeats are made here, at the PC's rate (backends::Typematic).
  bool KeyDown(const BrowserKey& key);
  void KeyUp(std::string_view code);
  void KeysLetGo();
  // A move to another pixel of the screen reaches the driver; with at_press also a move to the
  // same pixel, since the program may have set the driver elsewhere meanwhile and the press
  // belongs where the browser's pointer is.
  void PointerMoved(double client_x, double client_y, bool at_press = false);
  void ButtonsChanged(uint16_t buttons);

  // The page asks for the program to start again on the issue in this directory: the run ends
  // (EndRun(kRestart)) at the program's next poll or wait.
  void RequestStart(const std::string& issue_dir);
  bool StartRequested() const { return !requested_dir_.empty(); }
  // The requested directory; the request is then cleared.
  std::string TakeRequestedDir();

  // Figures for the page: screens presented, and the runs of waits with no poll between them (a
  // page turn is one run of 434 waits): how many have ended (the program polled again), and of
  // the last one its number of waits, the length they asked for and how long they took on the
  // page's clock.
  struct Figures {
    uint64_t frames_presented = 0;
    uint64_t wait_runs = 0;
    uint64_t wait_run_count = 0;
    uint64_t wait_run_asked_ns = 0;
    uint64_t wait_run_host_ns = 0;
  };
  const Figures& Stats() const { return figures_; }

 private:
  uint64_t HostNs() const;
  void CheckRestart() const;
  void PresentIfDue();
  void FollowDriverPointer();
  void SleepIdle(machine::PollKind kind);
  // Types the held key's repeats that are due; true when there were any.
  bool TypeRepeats();
  // A sleep of this many milliseconds, cut short for the held key's next repeat.
  double UntilRepeat(double milliseconds) const;
  void NoteWait(uint64_t asked_ns, uint64_t begun_host_ns, uint64_t ended_host_ns);

  backends::MachineClock clock_;
  uint64_t origin_ns_ = 0;
  backends::ButtonLatch buttons_;
  backends::Typematic typematic_;
  uint8_t held_character_ = 0, held_scan_code_ = 0;
  DriverPoint last_point_{-1, -1};
  machine::DisplayImage scratch_;   // the text mode's rendering
  machine::ScreenRect shown_size_;  // the size of the screen the page shows (0: nothing yet)
  std::vector<uint32_t> rgba_;
  uint64_t presented_change_ = UINT64_MAX;
  uint64_t checked_frame_ = UINT64_MAX;
  uint64_t checked_mode_set_ = UINT64_MAX;
  backends::IdlePolls idle_polls_;
  bool input_arrived_ = false;
  bool polled_since_wait_ = true;
  // Woken with a browser frame, machine time is behind the host's by the retrace edges the
  // program has not met yet.
  bool catching_up_ = false;
  int pointer_shown_ = -1;  // the browser's pointer as last set: -1 not yet, 0 hidden, 1 shown
  std::string requested_dir_;
  Figures figures_;
  uint64_t wait_run_begun_host_ns_ = 0;
};

}  // namespace web

// The machine in a window: machine time on the host's steady clock, the screen presented at the
// end of every retrace that has something new, the host's keys and mouse fed in, and quiet
// sleeping while the program only polls.
//
// Clicks go through the button latch, so that one between two polls still reaches the program;
// held keys repeat as the PC keyboard repeated them (the host's repeats are left out); the mouse
// is held in the window while the program steers the pointer itself (PointerHold).
#pragma once
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backends/common/button_latch.h"
#include "backends/common/idle_polls.h"
#include "backends/common/machine_clock.h"
#include "backends/common/typematic.h"
#include "backends/window/pointer_hold.h"
#include "backends/window/presenter.h"
#include "backends/window/video_capture.h"
#include "backends/window/window.h"
#include "backends/window/window_title.h"
#include "machine/backend.h"
#include "machine/display.h"

namespace window {

class WindowBackend final : public machine::Backend {
 public:
  // Events are fetched at least this often while the program is busy.
  static constexpr uint64_t kEventIntervalNs = 1'000'000;
  // A program that only asks for keys or the mouse, with the screen shown as it is, sleeps
  // until input or this long.
  static constexpr uint64_t kInputPollSleepNs = 50'000'000;
  // A wait on the window's connection that ends with nothing to read was a look at the events
  // too; SDL's own upkeep (keeping the screen saver off) still gets a look this often.
  static constexpr uint64_t kQuietLookNs = 100'000'000;

  explicit WindowBackend(Presenter& presenter, const WindowOptions& options = {});

  void Poll(machine::PollKind kind) override;
  void Delay(uint32_t milliseconds) override;
  uint64_t NowNs() const override { return clock_.NowNs(); }
  machine::TimeOfDay Clock() const override;

  // Shows the screen as it is now, whatever the retrace (the last picture before the end).
  void PresentNow();
  uint64_t FramesPresented() const { return frames_presented_; }
  // Whether the last halt was a dropped issue's restart; asking clears it.
  bool TakeRestart() { return std::exchange(restart_, false); }
  uint32_t DropWindowId() const { return drop_window_; }
  // A replay: the user's keys and mouse are dropped; Esc ends the program as a close does.
  void IgnoreInput(bool ignore) { ignore_input_ = ignore; }
  bool MouseHeld() const { return mouse_held_; }

  // The run ends: settings changed in the window that are only told now (its size).
  void NoteFinalSettings();
  // The program starts again on another issue: the title names it.
  void IssueChanged();

 private:
  uint64_t HostNs() const;
  void CheckInterrupt() const;
  // Handles every waiting event; true when one of them reached the machine as input.
  bool HandlePendingEvents();
  bool Handle(const SDL_Event& event);
  bool HandleKeyDown(const SDL_KeyboardEvent& key);
  bool HandleText(const char* utf8);
  void HandleDrop(const SDL_DropEvent& drop);
  bool HandleWheel(const SDL_MouseWheelEvent& wheel);
  bool MovePointer(int window_x, int window_y);
  bool MovePointerBy(int window_dx, int window_dy);
  // Hands what is due to the machine at a poll: pointer and buttons through the latch, the
  // keyboard's repeats; true when something arrived.
  bool DeliverInput(bool mouse_read);
  bool TypeRepeats();
  // Holds or lets go of the mouse as the program's use of it asks; keeps the title in step.
  void FollowPointerUse();
  void ShowTitleNow();
  void SettingsChanged();
  // Sleeps until the host time or until an event arrives; true when an event arrived.
  bool SleepUntil(uint64_t host_ns);
  // Presents when a retrace has ended since the last present and something new is to be seen.
  void PresentIfDue();
  bool PresentPending() const;
  void SaveScreenshot();

  Presenter& presenter_;
  backends::MachineClock clock_;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  machine::DisplayImage image_;
  uint64_t presented_change_ = UINT64_MAX;
  uint64_t presented_frame_ = 0;
  uint64_t frames_presented_ = 0;
  bool window_dirty_ = true;
  uint64_t next_events_ns_ = 0;
  uint64_t events_looked_ns_ = 0;  // when SDL last looked at the events
  backends::IdlePolls idle_polls_;
  Point last_pointer_;  // the host position that last moved the driver
  bool pointer_known_ = false;
  uint16_t buttons_ = 0;
  backends::ButtonLatch latch_;
  // While the mouse is held: where the moves since the last delivery have taken the pointer
  // (driver units, with the fractions the window's pixels leave).
  std::optional<backends::DriverPoint> relative_target_;
  double relative_rest_x_ = 0, relative_rest_y_ = 0;
  PointerHold hold_;
  bool mouse_held_ = false;
  MouseNote title_note_ = MouseNote::kNone;
  std::string issue_name_;
  WindowOptions options_;

  SDL_Scancode last_key_ = SDL_SCANCODE_UNKNOWN;  // gives typed text its scan code
  std::function<std::string(const std::string&)> open_issue_;
  bool restart_ = false;
  uint32_t drop_window_ = 0;
  bool ignore_input_ = false;
  bool host_repeat_ = false;  // the last key press was the host's repeat (its text is dropped)
  backends::Typematic typematic_;
  std::vector<std::pair<uint8_t, uint8_t>> held_typing_;  // what a repeat of the held key types
  VideoCapture video_;                                    // Ctrl+F6
};

}  // namespace window

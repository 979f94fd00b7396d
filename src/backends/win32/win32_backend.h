// The machine in a Win32 window: machine time on the performance counter, the screen presented
// at the end of every retrace that has something new, the window's keys and mouse fed in, and
// quiet sleeping on a waitable timer while the program only polls.
#pragma once
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "backends/common/button_latch.h"
#include "backends/common/idle_polls.h"
#include "backends/common/machine_clock.h"
#include "backends/win32/host_timer.h"
#include "backends/win32/presenter.h"
#include "machine/backend.h"
#include "machine/display.h"

namespace win32 {

class Win32Backend final : public machine::Backend, public MessageSink {
 public:
  // Messages are fetched at least this often while the program is busy.
  static constexpr uint64_t kMessageIntervalNs = 1'000'000;

  Win32Backend(Presenter& presenter, std::function<std::string(const std::string&)> open_issue,
               std::function<void(bool)> fullscreen_changed);

  void Poll(machine::PollKind kind) override;
  void Delay(uint32_t milliseconds) override;
  uint64_t NowNs() const override { return clock_.NowNs(); }
  machine::TimeOfDay Clock() const override;

  bool OnMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override;

  // A replay: keys and the mouse do not reach the machine, and Esc ends the run like a close.
  void IgnoreInput(bool ignore) { ignore_input_ = ignore; }
  // Called with the path of each screenshot saved.
  void OnScreenshot(std::function<void(const std::filesystem::path&)> saved) {
    screenshot_saved_ = std::move(saved);
  }
  // Shows the screen as it is now, whatever the retrace (the last picture before the end).
  void PresentNow();
  uint64_t FramesPresented() const { return frames_presented_; }
  // Whether the last halt was a dropped issue's restart; asking clears it.
  bool TakeRestart() {
    if (!std::exchange(restart_, false)) return false;
    latch_.Reset();  // the driver powers on again with no buttons down
    buttons_ = 0;
    return true;
  }

 private:
  // Ends the program (Halt 255) when the window was closed or the console broke in.
  void CheckEnd();
  // A file dropped on the window: the issue it names opens (the program starts again) or the
  // reason it does not is told.
  void OpenDropped();
  // Dispatches every waiting message; true when one of them reached the machine as input.
  bool HandlePendingMessages();
  // Sleeps until the host time or until a message arrives (and handles it).
  void SleepUntil(uint64_t host_ns);
  bool HandleKeyDown(WPARAM virtual_key, LPARAM lparam, bool system);
  bool HandleCharacter(WPARAM unit, LPARAM lparam);
  bool MovePointer(LPARAM lparam);
  bool SetButton(uint16_t bit, bool down, LPARAM lparam);
  // Hands the moves and button states the latch lets through now to the mouse driver; true
  // when a button state reached it.
  bool DeliverMouse(bool mouse_read);
  void PresentIfDue();
  bool PresentPending() const;
  void SaveScreenshot();

  Presenter& presenter_;
  HostTimer host_;
  backends::MachineClock clock_;
  machine::DisplayImage image_;
  uint64_t presented_change_ = UINT64_MAX;
  uint64_t presented_frame_ = 0;
  uint64_t frames_presented_ = 0;
  bool window_dirty_ = true;
  bool close_requested_ = false;
  bool input_arrived_ = false;  // set by the message handlers
  uint64_t next_messages_ns_ = 0;
  backends::IdlePolls idle_polls_;
  Point last_pointer_;  // the client position that last moved the driver
  bool pointer_known_ = false;
  uint16_t buttons_ = 0;
  // Clicks kept until the program has read them: a press and release between two of its polls
  // would otherwise never be seen.
  backends::ButtonLatch latch_;
  std::function<std::string(const std::string&)> open_issue_;
  std::function<void(bool)> fullscreen_changed_;
  std::string dropped_;  // UTF-8, waiting for the dispatch to return
  bool restart_ = false;
  bool ignore_input_ = false;
  std::function<void(const std::filesystem::path&)> screenshot_saved_;
};

}  // namespace win32

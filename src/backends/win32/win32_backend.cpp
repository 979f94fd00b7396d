/*
 * Keeps the emulated clock, input and picture going from inside the calls the program makes. Poll
 * and Delay check for an end, bring the clock up to the host's time, pump messages when their
 * interval is over, deliver the mouse and present when a frame is due; SleepUntil spends the idle
 * time. The pump's dispatch leads back into OnMessage, which pushes keys to the machine's
 * keyboard, keeps the mouse in latch_ for DeliverMouse, and only notes closes and drops. CheckEnd
 * acts on those notes outside the dispatch, through a Halt that RunInWindow catches.
 */
#include "backends/win32/win32_backend.h"
#include "backends/common/latched_mouse.h"
#include "backends/common/retrace_deadlines.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <filesystem>

#include "backends/common/utf8_path.h"
#include "backends/win32/console_break.h"
#include "backends/win32/host_process.h"
#include "backends/win32/key_map.h"
#include "backends/win32/screenshot.h"
#include "machine/activity.h"
#include "machine/halt.h"
#include "machine/input.h"
#include "machine/mouse_state.h"
#include "machine/retrace.h"
#include "machine/vga.h"
#include "machine/vga_state.h"

namespace win32 {

namespace {
constexpr uint64_t kNsPerMs = 1'000'000;
}  // namespace

Win32Backend::Win32Backend(Presenter& presenter,
                           std::function<std::string(const std::string&)> open_issue,
                           std::function<void(bool)> fullscreen_changed)
    : presenter_(presenter),
      open_issue_(std::move(open_issue)),
      fullscreen_changed_(std::move(fullscreen_changed)) {
  // Without a handler the window never accepts drops, so OpenDropped can call open_issue_
  // unchecked.
  if (open_issue_) DragAcceptFiles(presenter_.Window(), TRUE);
}

machine::TimeOfDay Win32Backend::Clock() const {
  SYSTEMTIME local;
  GetLocalTime(&local);
  machine::TimeOfDay time;
  time.hours = static_cast<uint8_t>(local.wHour);
  time.minutes = static_cast<uint8_t>(local.wMinute);
  time.seconds = static_cast<uint8_t>(local.wSecond);
  // 0 to 999 milliseconds become 0 to 99 hundredths.
  time.hundredths = static_cast<uint8_t>(local.wMilliseconds / 10);
  return time;
}

// Halt leaves by an exception, so this must run outside the window procedure. A requested end goes
// before a waiting drop.
void Win32Backend::CheckEnd() {
  // Closing the window ends the program at once, as Ctrl-Break does.
  if (close_requested_ || ConsoleBreakRequested()) machine::Halt(255);
  if (!dropped_.empty()) OpenDropped();
}

void Win32Backend::OpenDropped() {
  // Emptied before the attempt, so that a path is tried once, also when Halt leaves this method.
  const std::string path = std::exchange(dropped_, std::string());
  const std::string error = open_issue_(path);
  if (error.empty()) {
    // Set before Halt: RunInWindow asks TakeRestart in its catch to tell a restart from an end.
    restart_ = true;
    machine::Halt(0);  // the program starts again from power-on, on the new issue
  }
  Tell(error);
  SetWindowTextW(presenter_.Window(), Wide("Zorbant \u2013 " + error).c_str());
}

void Win32Backend::Poll(machine::PollKind kind) {
  CheckEnd();
  clock_.Arrive(host_.NowNs());
  // The sleep and the settling below both measure from this one time, so they aim at the same
  // retrace edge.
  const uint64_t arrival = clock_.NowNs();
  bool input = false;
  // A program may poll far more often than messages need looking at, so the queue is read once per
  // interval.
  if (host_.NowNs() >= next_messages_ns_) {
    input = HandlePendingMessages();
    next_messages_ns_ = host_.NowNs() + kMessageIntervalNs;
  }
  input |= DeliverMouse(kind == machine::PollKind::kMouseState);
  presenter_.ShowHostPointer(machine::mouse::Driver().show_count == 0);
  PresentIfDue();

  if (idle_polls_.Idle(input)) {
    // Nothing the program can see changes before the next deadline: a retrace edge for a
    // program that watches the retrace, else the next present; input wakes us earlier.
    SleepUntil(kind == machine::PollKind::kInputStatus ? backends::NextRetraceEdgeNs(arrival)
                                                       : backends::NextRetraceEndNs(arrival));
  }
  if (kind == machine::PollKind::kInputStatus) {
    clock_.SettleAfterWork(host_.NowNs(), backends::NextRetraceEdgeNs(arrival));
  } else {
    clock_.Arrive(host_.NowNs());
  }
  PresentIfDue();
}

void Win32Backend::Delay(uint32_t milliseconds) {
  CheckEnd();
  clock_.Arrive(host_.NowNs());
  // The deadline is in host time; everything done below, messages and presents included, comes out
  // of the wait instead of lengthening it.
  const uint64_t deadline = clock_.BeginWait(milliseconds * kNsPerMs);
  if (host_.NowNs() >= next_messages_ns_) {
    HandlePendingMessages();
    next_messages_ns_ = host_.NowNs() + kMessageIntervalNs;
  }
  DeliverMouse(false);
  presenter_.ShowHostPointer(machine::mouse::Driver().show_count == 0);
  for (;;) {
    // Held at the deadline, so a late wake-up does not carry the clock past the end of the wait
    // while presenting.
    clock_.Arrive(std::min(host_.NowNs(), deadline));
    PresentIfDue();
    if (host_.NowNs() >= deadline) break;
    uint64_t wake = deadline;
    // A picture still to be shown wakes the wait when the retrace ends, as PresentIfDue refuses to
    // present during it. With nothing pending it sleeps right to the deadline.
    if (PresentPending()) wake = std::min(wake, backends::NextRetraceEndNs(clock_.NowNs()));
    SleepUntil(wake);
  }
  clock_.EndWait(host_.NowNs(), deadline);
  DeliverMouse(false);
  idle_polls_.RestartCount();
}

bool Win32Backend::DeliverMouse(bool mouse_read) {
  return backends::DeliverLatchedMouse(latch_, clock_.NowNs(), mouse_read);
}

bool Win32Backend::PresentPending() const {
  // Either the window lost its picture or the machine changed its own since presented_change_ was
  // taken.
  return window_dirty_ || machine::DisplayChangeCount() != presented_change_;
}

void Win32Backend::PresentIfDue() {
  if (!PresentPending()) return;
  const uint64_t now = clock_.NowNs();
  const uint64_t frame = machine::vga::FramesShown(now);
  // At most one present per emulated frame, and none during the vertical retrace; a change that is
  // held back stays pending for a later call.
  if (frame == presented_frame_ || machine::retrace::InVerticalRetrace(now)) return;
  presented_frame_ = frame;
  PresentNow();
}

// Presents without asking whether a frame is due; RunInWindow uses it for the program's last
// screen.
void Win32Backend::PresentNow() {
  presented_change_ = machine::DisplayChangeCount();
  // The mark is cleared before Present runs, so one set during the call stays for the next
  // present.
  presenter_.Present(image_, std::exchange(window_dirty_, false));
  ++frames_presented_;
}

// Can return before host_ns when messages arrive, so a caller with a fixed deadline has to look at
// the time again, as Delay's loop does.
void Win32Backend::SleepUntil(uint64_t host_ns) {
  for (;;) {
    CheckEnd();
    if (host_.NowNs() >= host_ns) return;
    if (host_.SleepUntil(host_ns)) {
      HandlePendingMessages();
      next_messages_ns_ = host_.NowNs() + kMessageIntervalNs;
      // The messages just handled may have asked for a close or brought a drop; this acts on it
      // before the program goes on.
      CheckEnd();
      return;
    }
  }
}

bool Win32Backend::HandlePendingMessages() {
  // OnMessage sets this during the dispatches below, so the result covers this round of messages
  // only.
  input_arrived_ = false;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      close_requested_ = true;
      break;
    }
    // Makes the WM_CHAR messages from key presses; without it HandleCharacter would get no typed
    // text.
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return input_arrived_;
}

bool Win32Backend::OnMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  result = 0;
  bool input = false;
  // Swallows the user's input before it reaches the machine. Messages not named here, such as
  // WM_CLOSE and WM_SIZE, go on to the switch below.
  if (ignore_input_) {
    switch (message) {
      case WM_KEYDOWN:
        if (wparam == VK_ESCAPE) close_requested_ = true;  // acted on once the dispatch returned
        return true;
      case WM_CHAR:
      case WM_MOUSEMOVE:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
        return true;
      case WM_DROPFILES:
        // The drop's memory has to be released even though its path is not read.
        DragFinish(reinterpret_cast<HDROP>(wparam));
        return true;
      case WM_SYSKEYDOWN:
        return false;  // Alt+F4 still closes the window
      default:
        break;
    }
  }
  switch (message) {
    case WM_CLOSE:
      close_requested_ = true;  // acted on once the dispatch has returned
      return true;
    case WM_SIZE:
    case WM_DISPLAYCHANGE:
      // Only marks the picture for a full redraw; false leaves the message to its usual handling.
      window_dirty_ = true;
      return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      input = HandleKeyDown(wparam, lparam, message == WM_SYSKEYDOWN);
      input_arrived_ |= input;
      // Alt+F4 and the other system keys go on to Windows; F10 and Alt+Enter are ours.
      return message == WM_KEYDOWN || wparam == VK_F10 || wparam == VK_RETURN;
    case WM_SYSKEYUP:
      // Alt or F10 alone would put the window into its menu mode and swallow the next key.
      return wparam == VK_MENU || wparam == VK_F10;
    case WM_SYSCHAR:
      return wparam == L'\r';  // Alt+Enter: no beep
    case WM_CHAR:
      input_arrived_ |= HandleCharacter(wparam, lparam);
      return true;
    case WM_MOUSEMOVE:
      input_arrived_ |= MovePointer(lparam);
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      input_arrived_ |= SetButton(1, message == WM_LBUTTONDOWN, lparam);
      return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      input_arrived_ |= SetButton(2, message == WM_RBUTTONDOWN, lparam);
      return true;
    case WM_DROPFILES: {
      const HDROP drop = reinterpret_cast<HDROP>(wparam);
      const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
      std::wstring name(length, L'\0');
      // Takes the first dropped file only. The count passed includes the terminating null, which
      // the string has room for after its last character.
      if (length > 0 && DragQueryFileW(drop, 0, name.data(), length + 1) == length) {
        dropped_ = Utf8(name);  // opened once the dispatch has returned
      }
      DragFinish(drop);
      return true;
    }
    case WM_CAPTURECHANGED:
      // Focus went elsewhere with a button down: it is up now for the program too.
      if (buttons_ != 0 && reinterpret_cast<HWND>(lparam) != presenter_.Window()) {
        buttons_ = 0;
        latch_.SetButtons(0);
        input_arrived_ = true;
      }
      return false;
    default:
      return false;
  }
}

bool Win32Backend::HandleKeyDown(WPARAM virtual_key, LPARAM lparam, bool system) {
  // Bit 30 is set when the key was already down, bit 29 while Alt is held.
  const bool repeat = (static_cast<uintptr_t>(lparam) & (1u << 30)) != 0;
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const bool alt = system && (static_cast<uintptr_t>(lparam) & (1u << 29)) != 0;
  if (alt && virtual_key == VK_RETURN) {
    // Holding Alt+Enter would otherwise flip the window back and forth with each repeat.
    if (!repeat) {
      presenter_.ToggleFullscreen();
      if (fullscreen_changed_) fullscreen_changed_(presenter_.Fullscreen());
    }
    window_dirty_ = true;
    return false;
  }
  if (alt) return false;  // Alt+F4 and friends are Windows' own
  if (ctrl && virtual_key == VK_F5) {
    if (!repeat) SaveScreenshot();
    return false;
  }
  // Ctrl+Break and Ctrl+Pause both arrive as VK_CANCEL; Ctrl+C as the keyboard's own break.
  if (virtual_key == VK_CANCEL || (ctrl && (virtual_key == VK_PAUSE || virtual_key == 'C'))) {
    return machine::KeyboardPushCtrlBreak();
  }
  // Only keys that bring no character are pushed here; the others return false and arrive as
  // WM_CHAR, so no key is entered twice.
  if (const std::optional<BiosKey> bios = KeyWithoutText(static_cast<unsigned>(virtual_key))) {
    return machine::KeyboardPush(bios->character, bios->scan_code);
  }
  return false;
}

bool Win32Backend::HandleCharacter(WPARAM unit, LPARAM lparam) {
  const char16_t code = static_cast<char16_t>(unit);
  const std::vector<uint8_t> codes = TextToCodePage437(std::u16string_view(&code, 1));
  for (uint8_t character : codes) machine::KeyboardPush(character, ScanCodeOf(lparam));
  return !codes.empty();
}

bool Win32Backend::MovePointer(LPARAM lparam) {
  // Only a move of the host pointer moves the driver's: a position the program set stays.
  const Point client{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  // Windows also sends WM_MOUSEMOVE when the pointer has not moved.
  if (pointer_known_ && client == last_pointer_) return false;
  last_pointer_ = client;
  pointer_known_ = true;
  const Point pixel = presenter_.ScreenPixelAt(client);
  latch_.Move({pixel.x, pixel.y});
  return true;
}

bool Win32Backend::SetButton(uint16_t bit, bool down, LPARAM lparam) {
  // The position goes into the latch before the button, so the press belongs to the place clicked.
  MovePointer(lparam);
  // Updated before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED, which would
  // take a button still set here for lost focus. With left and right down (3), releasing left
  // leaves 2 and the capture stays.
  buttons_ = down ? buttons_ | bit : buttons_ & ~bit;
  // Held outside the window too, so the release is seen wherever it happens.
  if (buttons_ != 0) {
    SetCapture(presenter_.Window());
  } else {
    ReleaseCapture();
  }
  latch_.SetButtons(buttons_);
  return true;
}

void Win32Backend::SaveScreenshot() {
  std::string error;
  // The qualifier is needed because this method hides the free function of the same name.
  const std::filesystem::path path = win32::SaveScreenshot(ScreenshotFolder(), error);
  if (path.empty()) {
    Tell("zorbant: " + error);
    return;
  }
  // Success is reported only on a console, a failure in either case.
  if (HasConsole()) Tell("zorbant: screenshot saved as " + backends::Utf8Of(path));
  if (screenshot_saved_) screenshot_saved_(path);
}

}  // namespace win32

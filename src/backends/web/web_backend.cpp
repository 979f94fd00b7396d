#include "backends/web/web_backend.h"

#include <sys/time.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>

#include "backends/common/latched_mouse.h"
#include "backends/common/retrace_deadlines.h"
#include "backends/common/screen_pixels.h"
#include "backends/web/browser_page.h"
#include "backends/web/pointer_mapping.h"
#include "backends/web/run_in_browser.h"
#include "machine/activity.h"
#include "machine/input.h"
#include "machine/mouse_state.h"
#include "machine/retrace.h"
#include "machine/vga.h"
#include "machine/vga_state.h"

namespace web {

uint64_t WebBackend::HostNs() const {
  const uint64_t now = page::NowNs();
  return now > origin_ns_ ? now - origin_ns_ : 0;
}

void WebBackend::Start() {
  clock_ = backends::MachineClock{};
  origin_ns_ = page::NowNs();
  buttons_.Reset();
  typematic_ = backends::Typematic{};
  last_point_ = {-1, -1};
  presented_change_ = UINT64_MAX;
  shown_size_ = {};
  checked_frame_ = UINT64_MAX;
  checked_mode_set_ = UINT64_MAX;
  idle_polls_.Restart();
  catching_up_ = false;
  input_arrived_ = false;
  polled_since_wait_ = true;
  figures_ = Figures{};
  wait_run_begun_host_ns_ = 0;
}

machine::TimeOfDay WebBackend::Clock() const {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  machine::TimeOfDay time;
  time.hours = static_cast<uint8_t>(local.tm_hour);
  time.minutes = static_cast<uint8_t>(local.tm_min);
  time.seconds = static_cast<uint8_t>(std::min(local.tm_sec, 59));
  time.hundredths = static_cast<uint8_t>(now.tv_usec / 10'000);
  return time;
}

void WebBackend::CheckRestart() const {
  if (StartRequested()) EndRun(kRestart);
}

void WebBackend::Poll(machine::PollKind kind) {
  CheckRestart();
  // The page wakes with the browser's frames, which may hold two retraces: a program that
  // watches the retrace meets each of them, one after the other, and its other polls meanwhile
  // (keys, the mouse, between two frames it draws) leave the time where it is.
  const uint64_t host = HostNs();
  if (kind == machine::PollKind::kInputStatus) {
    clock_.ArriveEdgeByEdge(host, backends::NextRetraceEdgeNs(clock_.NowNs()));
    if (clock_.NowNs() >= host) catching_up_ = false;
  } else if (!catching_up_) {
    clock_.Arrive(host);
  }
  const uint64_t arrival = clock_.NowNs();
  input_arrived_ |=
      backends::DeliverLatchedMouse(buttons_, arrival, kind == machine::PollKind::kMouseState);
  input_arrived_ |= TypeRepeats();
  if (!polled_since_wait_) ++figures_.wait_runs;
  polled_since_wait_ = true;
  PresentIfDue();
  FollowDriverPointer();

  const bool input_arrived = std::exchange(input_arrived_, false);
  if (idle_polls_.Idle(input_arrived)) SleepIdle(kind);
  // A program that watches the retrace reads the time it arrived at: the next poll moves on,
  // edge by edge, however long this one slept or presented.
  if (kind != machine::PollKind::kInputStatus && !catching_up_) clock_.Arrive(HostNs());
}

void WebBackend::SleepIdle(machine::PollKind kind) {
  const uint64_t host = HostNs();
  if (kind != machine::PollKind::kInputStatus) {
    // Idle on keys or the mouse, the program does not watch the retrace: nothing to catch up.
    catching_up_ = false;
    clock_.Arrive(host);
    if (machine::DisplayChangeCount() == presented_change_) {
      // Only input can change what such a poll finds, and the screen has been shown as it is:
      // the retrace can pass unwatched.
      page::Sleep(
          UntilRepeat(kind == machine::PollKind::kKeyWait ? kKeyWaitSleepMs : kInputPollSleepMs),
          true);
      return;
    }
    // What the program drew is presented at the end of the coming retrace.
    const uint64_t target = backends::NextRetraceEdgeNs(clock_.NowNs());
    if (target >= host + kShortestSleepNs) {
      page::Sleep(UntilRepeat(std::ceil(static_cast<double>(target - host) / 1e6)), true);
    }
    return;
  }
  const uint64_t target = backends::NextRetraceEdgeNs(clock_.NowNs());
  if (target < host + kShortestSleepNs) return;  // poll on: the edge is about to come
  // The program watches the retrace to draw its next picture, which the page shows at its next
  // frame: it wakes with the frames (some hold two retraces; Poll lets it meet each) instead of
  // at every edge.
  uint64_t until = target;
  const uint64_t repeat = typematic_.NextRepeatNs();
  if (repeat != backends::Typematic::kNever) until = std::min(until, repeat);
  page::SleepUntilFrame(origin_ns_ + until, true);
  catching_up_ = true;
}

double WebBackend::UntilRepeat(double milliseconds) const {
  const uint64_t next = typematic_.NextRepeatNs();
  if (next == backends::Typematic::kNever) return milliseconds;
  const uint64_t host = HostNs();
  const double until = next > host ? std::ceil(static_cast<double>(next - host) / 1e6) : 0;
  return std::min(milliseconds, until);
}

bool WebBackend::TypeRepeats() {
  const int repeats = typematic_.TakeRepeats(HostNs());
  // A full buffer drops the rest, as the BIOS did when the program did not read in time.
  for (int i = 0; i < repeats; ++i) machine::KeyboardPush(held_character_, held_scan_code_);
  return repeats > 0;
}

void WebBackend::Delay(uint32_t milliseconds) {
  CheckRestart();
  const uint64_t length = static_cast<uint64_t>(milliseconds) * 1'000'000;
  const uint64_t begun = HostNs();
  catching_up_ = false;
  clock_.Arrive(begun);
  const uint64_t deadline = clock_.BeginWait(length);
  // What the program drew before the wait is shown while it lasts, at the end of a retrace.
  for (;;) {
    clock_.Arrive(std::min(HostNs(), deadline));
    PresentIfDue();
    const uint64_t host = HostNs();
    if (host >= deadline) break;
    uint64_t wake = deadline;
    if (machine::DisplayChangeCount() != presented_change_)
      wake = std::min(wake, std::max(backends::NextRetraceEndNs(clock_.NowNs()), host));
    page::Sleep(std::ceil(static_cast<double>(wake - host) / 1e6), false);
    CheckRestart();
  }
  clock_.EndWait(HostNs(), deadline);
  TypeRepeats();
  NoteWait(length, begun, HostNs());
  idle_polls_.RestartCount();
}

void WebBackend::NoteWait(uint64_t asked_ns, uint64_t begun_host_ns, uint64_t ended_host_ns) {
  // Waits with no poll between them make one run (a page turn is one run of 434 waits).
  if (polled_since_wait_) {
    figures_.wait_run_count = 0;
    figures_.wait_run_asked_ns = 0;
    wait_run_begun_host_ns_ = begun_host_ns;
  }
  polled_since_wait_ = false;
  ++figures_.wait_run_count;
  figures_.wait_run_asked_ns += asked_ns;
  figures_.wait_run_host_ns = ended_host_ns - wait_run_begun_host_ns_;
}

void WebBackend::PresentIfDue() {
  const uint64_t now = clock_.NowNs();
  if (machine::retrace::InVerticalRetrace(now)) return;
  // Once per frame, after its retrace: the frame is named by the mode set and its number.
  const uint64_t mode_set = machine::vga::Adapter().mode_set_ns;
  const uint64_t frame = machine::retrace::FramesBegun(now);
  if (frame == checked_frame_ && mode_set == checked_mode_set_) return;
  checked_frame_ = frame;
  checked_mode_set_ = mode_set;
  if (machine::DisplayChangeCount() != presented_change_) PresentNow();
}

void WebBackend::PresentNow() {
  presented_change_ = machine::DisplayChangeCount();
  const machine::DisplayChange change = machine::TakeDisplayChange();
  const machine::vga::State& adapter = machine::vga::Adapter();
  const machine::ScreenRect screen = backends::WholeScreen(adapter);
  const bool resized = screen.width != shown_size_.width || screen.height != shown_size_.height;
  if (!resized && change.Empty()) return;
  // One rectangle a present, holding every change: the page redraws the union anyway.
  machine::ScreenRect area = screen;
  if (!resized && !change.whole) {
    int x0 = screen.width, y0 = screen.height, x1 = 0, y1 = 0;
    for (int i = 0; i < change.count; ++i) {
      const machine::ScreenRect& r = change.rects[i];
      x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
      x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
    }
    area = {x0, y0, x1 - x0, y1 - y0};
  }
  rgba_.resize(static_cast<size_t>(area.width) * area.height);
  backends::ConvertShownArea(adapter, area, backends::PixelOrder::kRgbaBytes, scratch_,
                             rgba_.data(), area.width * 4);
  page::Present(reinterpret_cast<const uint8_t*>(rgba_.data()),
                {area.x, area.y, area.width, area.height}, screen.width, screen.height);
  shown_size_ = {0, 0, screen.width, screen.height};
  ++figures_.frames_presented;
}

void WebBackend::FollowDriverPointer() {
  const int shown = machine::mouse::Driver().show_count == 0 ? 1 : 0;
  if (shown == pointer_shown_) return;
  pointer_shown_ = shown;
  page::ShowBrowserPointer(shown != 0);
}

bool WebBackend::KeyDown(const BrowserKey& key) {
  const KeyAction action = TranslateKey(key);
  const auto key_id = static_cast<uint32_t>(std::hash<std::string_view>{}(key.code));
  if (!key.repeat) {
    typematic_.Press(key_id, HostNs(), action.kind == KeyAction::Kind::kKey);
    held_character_ = action.character;
    held_scan_code_ = action.scan_code;
  }
  if (key.repeat) return action.kind != KeyAction::Kind::kNone;
  switch (action.kind) {
    case KeyAction::Kind::kNone:
      return false;
    case KeyAction::Kind::kKey:
      machine::KeyboardPush(action.character,
                            action.scan_code);  // a full buffer drops it, as the BIOS did
      break;
    case KeyAction::Kind::kCtrlBreak:
      machine::KeyboardPushCtrlBreak();
      break;
    case KeyAction::Kind::kToggleFullscreen:
      page::ToggleFullscreen();
      return true;
  }
  input_arrived_ = true;
  page::Wake();
  return true;
}

void WebBackend::KeyUp(std::string_view code) {
  typematic_.Release(static_cast<uint32_t>(std::hash<std::string_view>{}(code)));
}

void WebBackend::KeysLetGo() {
  typematic_.ReleaseAll();
}

void WebBackend::PointerMoved(double client_x, double client_y, bool at_press) {
  const page::CanvasBox box = page::CanvasPlace();
  const DriverPoint point = DriverPointAt(client_x - box.left, client_y - box.top, box.width,
                                          box.height, machine::VideoMode());
  // Only a move to another pixel moves the driver: a pointer at rest leaves a position that the
  // program set (the reader centres it, the game holds it on the paddle) alone.
  if (point == last_point_ && !at_press) return;
  last_point_ = point;
  buttons_.Move(point);
  input_arrived_ = true;
  page::Wake();
}

void WebBackend::ButtonsChanged(uint16_t buttons) {
  buttons_.SetButtons(buttons & 3);
  input_arrived_ = true;
  page::Wake();
}

void WebBackend::RequestStart(const std::string& issue_dir) {
  requested_dir_ = issue_dir;
  page::Wake();
}

std::string WebBackend::TakeRequestedDir() {
  std::string dir;
  dir.swap(requested_dir_);
  return dir;
}

}  // namespace web

#include "backends/window/window_backend.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>

#include "backends/window/interrupt_signal.h"
#include "backends/window/key_map.h"
#include "backends/window/screenshot.h"
#include "machine/activity.h"
#include "machine/halt.h"
#include "machine/input.h"
#include "machine/mouse_state.h"
#include "machine/retrace.h"
#include "machine/vga.h"
#include "machine/vga_state.h"

namespace window {

namespace {
constexpr uint64_t kNsPerMs = 1'000'000;
// SDL's event wait counts whole milliseconds; the last stretch is slept more finely.
constexpr uint64_t kFineSleepNs = 2 * kNsPerMs;
}  // namespace

WindowBackend::WindowBackend(Presenter& presenter,
                             std::function<std::string(const std::string&)> open_issue)
    : presenter_(presenter),
      last_activity_(machine::ActivityCount()),
      open_issue_(std::move(open_issue)) {}

uint64_t WindowBackend::HostNs() const {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now() - start_)
                                   .count());
}

machine::TimeOfDay WindowBackend::Clock() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto into_second = now.time_since_epoch() % std::chrono::seconds(1);
  machine::TimeOfDay time;
  time.hours = static_cast<uint8_t>(local.tm_hour);
  time.minutes = static_cast<uint8_t>(local.tm_min);
  time.seconds = static_cast<uint8_t>(local.tm_sec);
  time.hundredths = static_cast<uint8_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(into_second).count() / 10);
  return time;
}

void WindowBackend::CheckInterrupt() const {
  if (InterruptRequested()) machine::Halt(255);
}

void WindowBackend::Poll(machine::PollKind kind) {
  CheckInterrupt();
  clock_.Arrive(HostNs());
  const uint64_t arrival = clock_.NowNs();
  bool input = false;
  if (HostNs() >= next_events_ns_) {
    input = HandlePendingEvents();
    next_events_ns_ = HostNs() + kEventIntervalNs;
  }
  presenter_.ShowHostPointer(machine::mouse::Driver().show_count == 0);
  PresentIfDue();

  const uint64_t activity = machine::ActivityCount();
  if (input || activity != last_activity_) {
    last_activity_ = activity;
    idle_polls_ = 0;
  } else if (++idle_polls_ >= kIdlePolls) {
    // Nothing the program can see changes before the next deadline: a retrace edge for a
    // program that watches the retrace, else the next present, or, with nothing to present, a
    // while (only input changes what a key or mouse poll finds); input wakes us earlier.
    idle_polls_ = 0;
    const uint64_t wake = kind == machine::PollKind::kInputStatus ? NextRetraceEdgeNs(arrival)
                          : PresentPending()                      ? NextRetraceEndNs(arrival)
                                                                  : HostNs() + kInputPollSleepNs;
    SleepUntil(wake);
  }
  if (kind == machine::PollKind::kInputStatus) {
    clock_.SettleAfterWork(HostNs(), NextRetraceEdgeNs(arrival));
  } else {
    clock_.Arrive(HostNs());
  }
  PresentIfDue();
}

void WindowBackend::Delay(uint32_t milliseconds) {
  CheckInterrupt();
  clock_.Arrive(HostNs());
  const uint64_t deadline = clock_.BeginWait(milliseconds * kNsPerMs);
  if (HostNs() >= next_events_ns_) {
    HandlePendingEvents();
    next_events_ns_ = HostNs() + kEventIntervalNs;
  }
  presenter_.ShowHostPointer(machine::mouse::Driver().show_count == 0);
  for (;;) {
    const uint64_t host = HostNs();
    clock_.Arrive(std::min(host, deadline));
    PresentIfDue();
    if (HostNs() >= deadline) break;
    uint64_t wake = deadline;
    if (PresentPending()) wake = std::min(wake, NextRetraceEndNs(clock_.NowNs()));
    SleepUntil(wake);
  }
  clock_.EndWait(HostNs(), deadline);
  idle_polls_ = 0;
}

uint64_t WindowBackend::NextRetraceEdgeNs(uint64_t after_ns) const {
  // The end of vertical blanking changes only bit 0, which horizontal blanking flips every scan
  // line anyway: a program can learn nothing from waking for it.
  const bool in_retrace = machine::retrace::InVerticalRetrace(after_ns);
  uint64_t edge = machine::retrace::NextVerticalEdgeNs(after_ns);
  if (machine::retrace::InVerticalRetrace(edge) == in_retrace)
    edge = machine::retrace::NextVerticalEdgeNs(edge);
  return edge;
}

uint64_t WindowBackend::NextRetraceEndNs(uint64_t after_ns) const {
  uint64_t edge = after_ns;
  for (int i = 0; i < 3; ++i) {
    edge = machine::retrace::NextVerticalEdgeNs(edge);
    if (!machine::retrace::InVerticalRetrace(edge) && machine::retrace::InVerticalRetrace(edge - 1))
      break;
  }
  return edge;
}

bool WindowBackend::PresentPending() const {
  return window_dirty_ || machine::DisplayChangeCount() != presented_change_;
}

void WindowBackend::PresentIfDue() {
  if (!PresentPending()) return;
  const uint64_t now = clock_.NowNs();
  const uint64_t frame = machine::vga::FramesShown(now);
  if (frame == presented_frame_ || machine::retrace::InVerticalRetrace(now)) return;
  presented_frame_ = frame;
  PresentNow();
}

void WindowBackend::PresentNow() {
  presented_change_ = machine::DisplayChangeCount();
  window_dirty_ = false;
  presenter_.Present(image_);
  ++frames_presented_;
}

bool WindowBackend::SleepUntil(uint64_t host_ns) {
  for (;;) {
    CheckInterrupt();
    const uint64_t host = HostNs();
    if (host >= host_ns) return false;
    const uint64_t remaining = host_ns - host;
    if (remaining < kFineSleepNs) {
      std::this_thread::sleep_for(std::chrono::nanoseconds(remaining));
      return false;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>((remaining - kNsPerMs) / kNsPerMs))) {
      Handle(event);
      HandlePendingEvents();
      next_events_ns_ = HostNs() + kEventIntervalNs;
      return true;
    }
  }
}

bool WindowBackend::HandlePendingEvents() {
  bool input = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) input |= Handle(event);
  return input;
}

bool WindowBackend::Handle(const SDL_Event& event) {
  if (ignore_input_) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
      machine::Halt(255);
    }
    if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
        event.type == SDL_MOUSEBUTTONUP || event.type == SDL_KEYDOWN ||
        event.type == SDL_TEXTINPUT) {
      return false;
    }
  }
  switch (event.type) {
    case SDL_QUIT:
      machine::Halt(255);  // the window was closed: the program ends at once, as on Ctrl-Break
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) machine::Halt(255);
      window_dirty_ = true;
      return false;
    case SDL_MOUSEMOTION:
      return MovePointer(event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const uint16_t bit = event.button.button == SDL_BUTTON_LEFT    ? 1
                           : event.button.button == SDL_BUTTON_RIGHT ? 2
                                                                     : 0;
      if (bit == 0) return false;
      MovePointer(event.button.x, event.button.y);
      buttons_ = event.type == SDL_MOUSEBUTTONDOWN ? buttons_ | bit : buttons_ & ~bit;
      machine::MouseSetButtons(buttons_);
      return true;
    }
    case SDL_KEYDOWN:
      return HandleKeyDown(event.key);
    case SDL_TEXTINPUT:
      return HandleText(event.text.text);
    case SDL_DROPFILE:
      HandleDrop(event.drop);
      return false;
    default:
      return false;
  }
}

bool WindowBackend::HandleKeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Scancode scancode = key.keysym.scancode;
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  last_key_ = scancode;
  if (alt && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER)) {
    if (!key.repeat) presenter_.ToggleFullscreen();
    return false;
  }
  if (ctrl && scancode == SDL_SCANCODE_F5) {
    if (!key.repeat) SaveScreenshot();
    return false;
  }
  if (ctrl && (scancode == SDL_SCANCODE_PAUSE || key.keysym.sym == SDLK_c)) {
    return machine::KeyboardPushCtrlBreak();
  }
  std::optional<BiosKey> bios = KeyWithoutText(scancode);
  if (!bios && (key.keysym.mod & KMOD_NUM) == 0) bios = KeypadCursorKey(scancode);
  if (bios) {
    machine::KeyboardPush(bios->character, bios->scan_code);
    return true;
  }
  return false;
}

bool WindowBackend::HandleText(const char* utf8) {
  const std::vector<uint8_t> codes = TextToCodePage437(utf8);
  const uint8_t scan_code = PcScanCode(last_key_);
  for (uint8_t code : codes) machine::KeyboardPush(code, scan_code);
  return !codes.empty();
}

void WindowBackend::HandleDrop(const SDL_DropEvent& drop) {
  const std::string path = drop.file ? drop.file : "";
  SDL_free(drop.file);
  if (!open_issue_ || path.empty()) return;
  const std::string error = open_issue_(path);
  drop_window_ = drop.windowID;
  if (error.empty()) {
    restart_ = true;
    machine::Halt(0);  // the program starts again from power-on, on the new issue
  }
  std::fprintf(stderr, "%s\n", error.c_str());
  if (SDL_Window* window = SDL_GetWindowFromID(drop.windowID)) {
    SDL_SetWindowTitle(window, ("Zorbant \xE2\x80\x93 " + error).c_str());
  }
}

bool WindowBackend::MovePointer(int window_x, int window_y) {
  // Only a move of the host pointer moves the driver's: a position the program set stays.
  const Point host{window_x, window_y};
  if (pointer_known_ && host == last_pointer_) return false;
  last_pointer_ = host;
  pointer_known_ = true;
  const Point pixel = presenter_.ScreenPixelAt(host, ModeSize(machine::VideoMode()));
  machine::MouseMoveTo(pixel.x, pixel.y);
  return true;
}

void WindowBackend::SaveScreenshot() {
  std::string error;
  std::error_code no_directory;
  std::filesystem::path here = std::filesystem::current_path(no_directory);
  if (no_directory) here = ".";
  const std::filesystem::path path = window::SaveScreenshot(here, error);
  if (path.empty()) {
    std::fprintf(stderr, "zorbant: %s\n", error.c_str());
  } else {
    std::fprintf(stderr, "zorbant: screenshot saved as %s\n", path.string().c_str());
  }
}

}  // namespace window

/*
 * Keeps machine time in step with the host's steady clock while the program polls or delays, and
 * does the window's work inside those two calls. Poll and Delay bring the clock up to date, fetch
 * SDL events, hand over input, present a due frame and sleep until something can change. Key
 * events push straight into the machine's keyboard, while pointer and button changes wait in
 * latch_ until DeliverInput. Closing the window, an interrupt or a successful drop ends the
 * program through machine::Halt, from within whichever call noticed it.
 */
#include "backends/window/window_backend.h"
#include "backends/common/latched_mouse.h"
#include "backends/common/retrace_deadlines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

#include "backends/window/interrupt_signal.h"
#include "backends/window/key_map.h"
#include "backends/window/screenshot.h"
#include "backends/window/shots_folder.h"
#include "backends/window/wheel_keys.h"
#include "machine/activity.h"
#include "machine/files_state.h"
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
constexpr int kBaseHeight = 240;  // the window's height at scale 1
constexpr int kDefaultScale = 3;  // the presenter's, when none is asked for

// SDL numbers the left and right Ctrl, Shift, Alt and GUI keys in one run, so a range test covers
// them. HandleKeyDown uses the answer to tell typematic_ that such a key does not repeat.
bool IsModifier(SDL_Scancode scancode) {
  return (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI) ||
         scancode == SDL_SCANCODE_CAPSLOCK || scancode == SDL_SCANCODE_NUMLOCKCLEAR ||
         scancode == SDL_SCANCODE_SCROLLLOCK || scancode == SDL_SCANCODE_MODE;
}
}  // namespace

// The presenter is held by reference and must outlive the backend; the options are copied, and the
// copy follows later changes of full screen and scale.
WindowBackend::WindowBackend(Presenter& presenter, const WindowOptions& options)
    : presenter_(presenter), options_(options), open_issue_(options.open_issue) {
  issue_name_ =
      options.issue_name.empty() ? IssueName(machine::files::IssueDir()) : options.issue_name;
  if (presenter_.Window()) ShowTitleNow();
}

void WindowBackend::IssueChanged() {
  issue_name_ = IssueName(machine::files::IssueDir());
  if (presenter_.Window()) ShowTitleNow();
}

// Counts from the backend's construction. Event times, key repeats and sleep deadlines are all on
// this scale, and clock_ is fed from it, so machine deadlines can be compared with it directly.
uint64_t WindowBackend::HostNs() const {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now() - start_)
                                   .count());
}

// Time of day comes from the system clock, not from machine time, so it follows changes to the
// host's clock.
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
  // Whole hundredths, rounded down: 987 ms into the second gives 98.
  time.hundredths = static_cast<uint8_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(into_second).count() / 10);
  return time;
}

// The signal only leaves a request; it is acted on here, at the start of a poll or delay and on
// each turn of a sleep.
void WindowBackend::CheckInterrupt() const {
  if (InterruptRequested()) machine::Halt(255);
}

void WindowBackend::Poll(machine::PollKind kind) {
  CheckInterrupt();
  clock_.Arrive(HostNs());
  // Kept for the whole poll: the sleep and the settling below must aim at the same retrace edge,
  // even if handling events takes long enough to pass it.
  const uint64_t arrival = clock_.NowNs();
  bool input = false;
  // A program may poll in a tight loop, so SDL is asked again only once kEventIntervalNs has gone
  // by since the last look ended.
  if (HostNs() >= next_events_ns_) {
    input = HandlePendingEvents();
    next_events_ns_ = HostNs() + kEventIntervalNs;
  }
  input |= DeliverInput(kind == machine::PollKind::kMouseState);
  FollowPointerUse();
  presenter_.ShowHostPointer(machine::mouse::Driver().show_count == 0);
  PresentIfDue();

  if (idle_polls_.Idle(input)) {
    // Nothing the program can see changes before the next deadline: a retrace edge for a
    // program that watches the retrace, else the next present, or, with nothing to present, a
    // while (only input changes what a key or mouse poll finds); input wakes us earlier.
    const uint64_t wake = kind == machine::PollKind::kInputStatus
                              ? backends::NextRetraceEdgeNs(arrival)
                          : PresentPending() ? backends::NextRetraceEndNs(arrival)
                                             : HostNs() + kInputPollSleepNs;
    SleepUntil(wake);
  }
  // A retrace watcher's clock is settled against the edge the sleep aimed at; other polls simply
  // take the host's time.
  if (kind == machine::PollKind::kInputStatus) {
    clock_.SettleAfterWork(HostNs(), backends::NextRetraceEdgeNs(arrival));
  } else {
    clock_.Arrive(HostNs());
  }
  // The sleep may have carried the clock past the end of a retrace, so a frame that became due is
  // shown now and not at the next poll.
  PresentIfDue();
}

// Waits in stretches, because the picture must keep moving during a long delay: each turn presents
// what is due, then sleeps to the deadline or the next retrace end, whichever is first. An event
// cuts a stretch short and the loop works out the next one.
void WindowBackend::Delay(uint32_t milliseconds) {
  CheckInterrupt();
  clock_.Arrive(HostNs());
  // The multiplication is done in 64 bits, so even the largest 32-bit count of milliseconds does
  // not overflow.
  const uint64_t deadline = clock_.BeginWait(milliseconds * kNsPerMs);
  if (HostNs() >= next_events_ns_) {
    HandlePendingEvents();
    next_events_ns_ = HostNs() + kEventIntervalNs;
  }
  DeliverInput(false);
  presenter_.ShowHostPointer(machine::mouse::Driver().show_count == 0);
  for (;;) {
    const uint64_t host = HostNs();
    // A late wake-up must not push machine time beyond the deadline while the wait is still on;
    // EndWait gets the true host time afterwards.
    clock_.Arrive(std::min(host, deadline));
    PresentIfDue();
    if (HostNs() >= deadline) break;
    uint64_t wake = deadline;
    if (PresentPending()) wake = std::min(wake, backends::NextRetraceEndNs(clock_.NowNs()));
    SleepUntil(wake);
  }
  clock_.EndWait(HostNs(), deadline);
  // Input that came in during the wait is handed over before the program goes on.
  DeliverInput(false);
  idle_polls_.RestartCount();
}

// The picture is out of date for either of two reasons: the window needs repainting, or the
// machine's display has changed since the count noted at the last present.
bool WindowBackend::PresentPending() const {
  return window_dirty_ || machine::DisplayChangeCount() != presented_change_;
}

void WindowBackend::PresentIfDue() {
  if (!PresentPending()) return;
  const uint64_t now = clock_.NowNs();
  const uint64_t frame = machine::vga::FramesShown(now);
  // At most one present for each frame count, and none during the retrace itself. A change made
  // just after a present therefore waits for the next frame, and several changes in between are
  // shown together.
  if (frame == presented_frame_ || machine::retrace::InVerticalRetrace(now)) return;
  presented_frame_ = frame;
  PresentNow();
}

void WindowBackend::PresentNow() {
  // Noted before drawing, so that a change counted while the picture is drawn would still be
  // pending afterwards.
  presented_change_ = machine::DisplayChangeCount();
  window_dirty_ = false;
  presenter_.Present(image_);
  ++frames_presented_;
  // The capture is timed by machine time, not by the host's.
  video_.Frame(clock_.NowNs());
}

// Events end the sleep early even if none of them is input for the program, so callers must check
// the time again.
bool WindowBackend::SleepUntil(uint64_t host_ns) {
  // A held key's next repeat is input like any other.
  host_ns = std::min(host_ns, typematic_.NextRepeatNs());
  for (;;) {
    CheckInterrupt();
    const uint64_t host = HostNs();
    if (host >= host_ns) return false;
    const uint64_t remaining = host_ns - host;
    // On X the window's socket is waited on to the deadline itself: one wake-up.
    // (What SDL already holds is not on the socket any more.)
    if (presenter_.X11().Active()) {
      if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) &&
          !presenter_.X11().WaitForEvents(remaining)) {
        const uint64_t now = HostNs();
        // The quiet wait counts as a look at the events, which spares the next poll a call into
        // SDL. Once SDL's own last look is kQuietLookNs old the time is left alone, and the next
        // poll asks SDL again.
        if (now < events_looked_ns_ + kQuietLookNs) next_events_ns_ = now + kEventIntervalNs;
        continue;
      }
      HandlePendingEvents();
      next_events_ns_ = HostNs() + kEventIntervalNs;
      return true;
    }
    // Too short for SDL's millisecond wait: this stretch is slept through, and an event arriving
    // in it is found at the next look.
    if (remaining < kFineSleepNs) {
      std::this_thread::sleep_for(std::chrono::nanoseconds(remaining));
      return false;
    }
    SDL_Event event;
    // Stops at least a millisecond early and leaves the rest to the fine sleep: with 10.4 ms
    // remaining it waits 9 ms. As remaining is at least 2 ms here, the timeout is never 0.
    if (SDL_WaitEventTimeout(&event, static_cast<int>((remaining - kNsPerMs) / kNsPerMs))) {
      // SDL has already taken this event off the queue, so it must be handled here, before those
      // still waiting.
      Handle(event);
      HandlePendingEvents();
      next_events_ns_ = HostNs() + kEventIntervalNs;
      return true;
    }
  }
}

// Empties the queue even after input has been found, since each event is handled before its result
// is merged.
bool WindowBackend::HandlePendingEvents() {
  events_looked_ns_ = HostNs();
  bool input = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) input |= Handle(event);
  return input;
}

bool WindowBackend::Handle(const SDL_Event& event) {
  // Key releases, window events and drops still go through to the switch below during a replay.
  if (ignore_input_) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
      machine::Halt(255);
    }
    if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
        event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL ||
        event.type == SDL_KEYDOWN || event.type == SDL_TEXTINPUT) {
      return false;
    }
  }
  switch (event.type) {
    case SDL_QUIT:
      machine::Halt(255);  // the window was closed: the program ends at once, as on Ctrl-Break
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) machine::Halt(255);
      // Keys let go of while the window lost the keyboard never come up here.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) typematic_.ReleaseAll();
      // Any window event may have damaged or resized the picture, so the next due frame is drawn
      // even if the machine's display has not changed.
      window_dirty_ = true;
      return false;
    case SDL_MOUSEMOTION:
      if (mouse_held_) return MovePointerBy(event.motion.xrel, event.motion.yrel);
      return MovePointer(event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The driver's button bits are 1 for left and 2 for right; other buttons are dropped.
      const uint16_t bit = event.button.button == SDL_BUTTON_LEFT    ? 1
                           : event.button.button == SDL_BUTTON_RIGHT ? 2
                                                                     : 0;
      if (bit == 0) return false;
      // The pointer is placed before the button changes, so the click lands where the host's
      // pointer is even without a motion event first. While the mouse is held, the event's
      // position means nothing to the driver.
      if (!mouse_held_) MovePointer(event.button.x, event.button.y);
      buttons_ = event.type == SDL_MOUSEBUTTONDOWN ? buttons_ | bit : buttons_ & ~bit;
      latch_.SetButtons(buttons_);
      return true;
    }
    case SDL_MOUSEWHEEL:
      return HandleWheel(event.wheel);
    case SDL_KEYUP:
      typematic_.Release(event.key.keysym.scancode);
      return false;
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

// Window shortcuts are taken first, then keys that produce no text are pushed at once. Other keys
// return false here and reach the machine through the text event that follows, for which last_key_
// and host_repeat_ are set before any return.
bool WindowBackend::HandleKeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Scancode scancode = key.keysym.scancode;
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  last_key_ = scancode;
  host_repeat_ = key.repeat != 0;
  // The PC keyboard makes the repeats (TypeRepeats); the host's own come at the host's rate.
  const bool pass_repeat = options_.host_typematic;
  if (host_repeat_ && !pass_repeat) return false;
  const bool shortcut =
      (alt && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER)) ||
      (ctrl && (scancode == SDL_SCANCODE_F5 || scancode == SDL_SCANCODE_F10 ||
                scancode == SDL_SCANCODE_PAUSE || key.keysym.sym == SDLK_c));
  if (!host_repeat_) {
    // A new press replaces what repeats will type. It is filled again below for a key without
    // text, or by HandleText.
    held_typing_.clear();
    typematic_.Press(scancode, HostNs(), !shortcut && !IsModifier(scancode));
  }
  if (alt && (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER)) {
    // With host_typematic the host's repeats get this far, and holding the keys must not toggle
    // again and again.
    if (!key.repeat) {
      presenter_.ToggleFullscreen();
      SettingsChanged();
    }
    return false;
  }
  if (ctrl && scancode == SDL_SCANCODE_F5) {
    if (!key.repeat) SaveScreenshot();
    return false;
  }
  if (ctrl && scancode == SDL_SCANCODE_F10) {
    if (!key.repeat) {
      hold_.Toggle();
      // Applies the new state at once instead of at the next poll.
      FollowPointerUse();
    }
    return false;
  }
  if (ctrl && scancode == SDL_SCANCODE_F6) {
    if (!key.repeat) {
      // Beside the screenshots.
      const std::filesystem::path folder =
          options_.shots_dir.empty() ? DefaultShotsFolder() : options_.shots_dir;
      std::error_code ignored;
      std::filesystem::create_directories(folder, ignored);
      video_.Toggle(clock_.NowNs(), folder);
    }
    return false;
  }
  // C is matched by the layout's letter, the other shortcuts by the key's position.
  if (ctrl && (scancode == SDL_SCANCODE_PAUSE || key.keysym.sym == SDLK_c)) {
    return machine::KeyboardPushCtrlBreak();
  }
  std::optional<BiosKey> bios = KeyWithoutText(scancode);
  if (!bios && (key.keysym.mod & KMOD_NUM) == 0) bios = KeypadCursorKey(scancode);
  if (bios) {
    if (!host_repeat_) held_typing_.assign(1, {bios->character, bios->scan_code});
    machine::KeyboardPush(bios->character, bios->scan_code);
    return true;
  }
  return false;
}

bool WindowBackend::HandleText(const char* utf8) {
  if (host_repeat_ && !options_.host_typematic) return false;
  const std::vector<uint8_t> codes = TextToCodePage437(utf8);
  const uint8_t scan_code = PcScanCode(last_key_);
  // Text is remembered for repeating only if it belongs to the key still held down. One key may
  // give several characters, and a repeat then types them all.
  const bool held = typematic_.Holding() && typematic_.HeldKey() == last_key_ && !host_repeat_;
  for (uint8_t code : codes) {
    if (held) held_typing_.emplace_back(code, scan_code);
    machine::KeyboardPush(code, scan_code);
  }
  return !codes.empty();
}

void WindowBackend::HandleDrop(const SDL_DropEvent& drop) {
  const std::string path = drop.file ? drop.file : "";
  // SDL leaves the dropped name to the receiver to free. It is copied first and freed here, ahead
  // of the early return and the Halt.
  SDL_free(drop.file);
  if (!open_issue_ || path.empty()) return;
  const std::string error = open_issue_(path);
  drop_window_ = drop.windowID;
  if (error.empty()) {
    // Set before the Halt, so that TakeRestart can tell this end from an ordinary exit with code
    // 0.
    restart_ = true;
    machine::Halt(0);  // the program starts again from power-on, on the new issue
  }
  std::fprintf(stderr, "%s\n", error.c_str());
  if (SDL_Window* window = SDL_GetWindowFromID(drop.windowID)) {
    ShowTitle(window, "Zorbant \xE2\x80\x93 " + AsUtf8(error));
  }
}

bool WindowBackend::TypeRepeats() {
  if (options_.host_typematic) return false;
  // Repeats that fell due since the last delivery come as one count: three due repeats of a held
  // "a" push it three times. They are taken even when there is nothing to type, so they do not
  // pile up for later.
  const int repeats = typematic_.TakeRepeats(HostNs());
  if (repeats == 0 || held_typing_.empty()) return false;
  // A full buffer drops the rest, as the BIOS did when the program did not read in time.
  for (int i = 0; i < repeats; ++i) {
    for (const auto& [character, scan_code] : held_typing_) {
      machine::KeyboardPush(character, scan_code);
    }
  }
  return true;
}

bool WindowBackend::HandleWheel(const SDL_MouseWheelEvent& wheel) {
  // SDL reports a flipped wheel with its sign reversed; negating restores it, so a flipped -2
  // becomes two notches up.
  const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  const std::optional<uint8_t> scan_code =
      WheelKey(machine::VideoMode(), machine::mouse::Driver(), notches);
  if (!scan_code) return false;
  for (int i = 0; i < std::abs(notches); ++i) machine::KeyboardPush(0, *scan_code);
  return true;
}

bool WindowBackend::DeliverInput(bool mouse_read) {
  bool input = backends::DeliverLatchedMouse(latch_, clock_.NowNs(), mouse_read);
  // The next relative move must start from the driver's position as it then stands, since the
  // program may set it between deliveries. The fractions in relative_rest_x_ and relative_rest_y_
  // are kept.
  relative_target_.reset();
  input |= TypeRepeats();
  return input;
}

void WindowBackend::FollowPointerUse() {
  const machine::mouse::State& driver = machine::mouse::Driver();
  hold_.Observe(clock_.NowNs(), driver.positions_set, driver.show_count < 0);
  // A replay moves the pointer itself: the person's mouse stays free.
  const bool held = hold_.Held() && !ignore_input_;
  // This runs at every poll, so SDL's mouse mode and the title are touched only when their state
  // differs from the last one.
  if (held != mouse_held_) {
    mouse_held_ = held;
    SDL_SetRelativeMouseMode(mouse_held_ ? SDL_TRUE : SDL_FALSE);
    // Back from relative motion, the host pointer's next move places the driver again.
    pointer_known_ = false;
  }
  const MouseNote note = mouse_held_        ? MouseNote::kHeld
                         : hold_.Steering() ? MouseNote::kReleased
                                            : MouseNote::kNone;
  if (note != title_note_) {
    title_note_ = note;
    ShowTitleNow();
  }
}

void WindowBackend::ShowTitleNow() {
  ShowTitle(presenter_.Window(), TitleText(issue_name_, title_note_));
}

void WindowBackend::SettingsChanged() {
  options_.fullscreen = presenter_.Full();
  if (options_.changed) options_.changed(options_);
}

void WindowBackend::NoteFinalSettings() {
  // Full screen says nothing about the window size the user wants, so the scale is left as it was.
  if (presenter_.Full() || !presenter_.Window()) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(presenter_.Window(), &width, &height);
  // Rounds to the nearest multiple of the base height: 599 gives 2, 600 gives 3.
  const int scale = std::clamp((height + kBaseHeight / 2) / kBaseHeight, 1, 16);
  // Scale 0 stands for the default, so a window left at its first size reports no change.
  const int before = options_.scale > 0 ? options_.scale : kDefaultScale;
  if (scale == before) return;
  options_.scale = scale;
  SettingsChanged();
}

bool WindowBackend::MovePointer(int window_x, int window_y) {
  // Only a move of the host pointer moves the driver's: a position the program set stays.
  const Point host{window_x, window_y};
  if (pointer_known_ && host == last_pointer_) return false;
  last_pointer_ = host;
  pointer_known_ = true;
  const Point pixel = presenter_.ScreenPixelAt(host, ModeSize(machine::VideoMode()));
  latch_.Move({pixel.x, pixel.y});
  return true;
}

bool WindowBackend::MovePointerBy(int window_dx, int window_dy) {
  if (window_dx == 0 && window_dy == 0) return false;
  // As a mouse does: the driver moves on from where it is (the program may have put it there),
  // as far as the same stretch of the picture would take the host's pointer.
  const Size screen = ModeSize(machine::VideoMode());
  Size window_size;
  SDL_GetWindowSize(presenter_.Window(), &window_size.width, &window_size.height);
  // Motion events are in window coordinates, so the picture is fitted into the window's size and
  // not into the drawable's.
  const Rect shown = FitInto(DisplayedSize(screen, options_.keep_aspect), window_size);
  if (shown.width <= 0 || shown.height <= 0) return false;
  // Only the first move after a delivery starts from the driver; later ones add to the target not
  // yet delivered.
  if (!relative_target_) {
    const machine::mouse::State& driver = machine::mouse::Driver();
    relative_target_ = backends::DriverPoint{driver.x, driver.y};
  }
  // What is less than a driver unit waits for the next move: slow moves add up.
  relative_rest_x_ += static_cast<double>(window_dx) * screen.width / shown.width;
  relative_rest_y_ += static_cast<double>(window_dy) * screen.height / shown.height;
  // On a screen 320 pixels wide shown 960 wide, a move of 2 is 0.67 of a unit: no step yet. A
  // second one makes 1.33, which steps 1 and keeps 0.33. Truncation treats both directions alike.
  const auto step_x = static_cast<int32_t>(std::trunc(relative_rest_x_));
  const auto step_y = static_cast<int32_t>(std::trunc(relative_rest_y_));
  relative_rest_x_ -= step_x;
  relative_rest_y_ -= step_y;
  if (step_x == 0 && step_y == 0) return false;
  relative_target_->x += step_x;
  relative_target_->y += step_y;
  latch_.Move(*relative_target_);
  return true;
}

void WindowBackend::SaveScreenshot() {
  std::string error;
  const std::filesystem::path folder =
      options_.shots_dir.empty() ? DefaultShotsFolder() : options_.shots_dir;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  // The namespace is needed: without it the name would find this method instead of the free
  // function. An empty path means failure, with the reason in error.
  const std::filesystem::path path = window::SaveScreenshot(folder, error);
  if (path.empty()) {
    std::fprintf(stderr, "zorbant: %s\n", error.c_str());
  } else {
    std::fprintf(stderr, "zorbant: screenshot saved as %s, and at 4:3 as %s\n",
                 path.string().c_str(), AspectCopyName(path).filename().string().c_str());
  }
}

}  // namespace window

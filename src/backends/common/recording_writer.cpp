// Writing a recording as the run goes: see recording.h for the format.
#include <cstdio>
#include <ostream>

#include "backends/common/recording.h"
#include "machine/bios_keys.h"

namespace backends {

namespace {

// A key name that the script language reads back as the same key word: the same character and
// the same scan code (a program may tell the numeric pad's Enter from the main one, or read a
// key it knows only by its scan code).
std::string KeyName(uint8_t character, uint8_t scan_code) {
  static const char* const kNames[] = {"Esc",  "Enter", "Space", "Tab",  "Backspace", "Up",  "Down",
                                       "Left", "Right", "PgUp",  "PgDn", "Home",      "End", "Ins",
                                       "Del",  "F1",    "F2",    "F3",   "F4",        "F5",  "F6",
                                       "F7",   "F8",    "F9",    "F10"};
  auto same = [&](std::string_view name) {
    machine::bios::KeyCode key;
    return machine::bios::KeyFromName(name, key) && key.character == character &&
           key.scan_code == scan_code;
  };
  for (const char* name : kNames) {
    if (same(name)) return name;
  }
  const std::string single(1, static_cast<char>(character));
  if (character > 32 && character < 127 && same(single)) return single;
  const std::string code = "code:" + std::to_string(character);
  return same(code) ? code : code + ":" + std::to_string(scan_code);
}

std::string ButtonName(uint16_t buttons) {
  return buttons == 3 ? "both" : buttons == 2 ? "right" : "left";
}

}  // namespace

RecordingBackend::RecordingBackend(machine::Backend& inner, std::ostream& out)
    : RecordingBackend(inner, [&out](std::string_view text) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();  // what was recorded survives a crash
      }) {}

RecordingBackend::RecordingBackend(machine::Backend& inner, Output put)
    : inner_(inner), put_(std::move(put)) {}

void RecordingBackend::Begin(const std::string& version, const std::string& issue) {
  Put("# A run of zorbant, recorded as it ran. Replay it with\n"
      "#   zorbant --headless --script FILE   or   zorbant --replay FILE\n"
      "# Input is stamped by the program's counted calls (poll N), not by time.\n"
      "version " +
      version + "\nissue " + issue + "\n");
}

// Lines go out whole, as text made here: no number formatting of the stream's (which the
// browser build would carry only for this).
void RecordingBackend::Put(const std::string& text) const {
  put_(text);
}

void RecordingBackend::Write(const std::string& command) const {
  const uint64_t stamp = 2 * calls_ + (inside_ ? 0 : 1);
  if (stamp != written_stamp_) {
    char at[48];
    std::snprintf(at, sizeof at, " at %.6f\n", static_cast<double>(inner_.NowNs()) / 1e9);
    Put("poll " + std::to_string(calls_ - written_stamp_ / 2) + (inside_ ? "" : " after") + at);
    written_stamp_ = stamp;
  }
  Put(command + "\n");
}

void RecordingBackend::Shot(const std::string& name) {
  Write("shot " + name);
}

void RecordingBackend::End(int exit_code) {
  if (exit_code == 255) Write("close");
}

void RecordingBackend::Poll(machine::PollKind kind) {
  if (kind == machine::PollKind::kInputStatus) {
    inner_.Poll(kind);
    return;
  }
  ++calls_;
  inside_ = true;
  inner_.Poll(kind);  // a halt leaves inside_ set: a close in the middle of this call
  inside_ = false;
}

void RecordingBackend::Delay(uint32_t milliseconds) {
  ++calls_;
  inside_ = true;
  inner_.Delay(milliseconds);
  inside_ = false;
}

machine::TimeOfDay RecordingBackend::Clock() const {
  ++calls_;
  inside_ = true;
  const machine::TimeOfDay now = inner_.Clock();
  if (!clock_written_ || now.hours != clock_.hours || now.minutes != clock_.minutes ||
      now.seconds != clock_.seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", now.hours, now.minutes, now.seconds);
    Write(std::string("clock ") + text);
    clock_written_ = true;
    clock_ = now;
  }
  inside_ = false;
  return now;
}

machine::TimeOfDay RecordingBackend::SeedClock() const {
  ++calls_;
  inside_ = true;
  const machine::TimeOfDay now = inner_.SeedClock();
  char text[20];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u.%02u", now.hours, now.minutes, now.seconds,
                now.hundredths);
  Write(std::string("seed ") + text);
  inside_ = false;
  return now;
}

void RecordingBackend::Key(uint8_t character, uint8_t scan_code) {
  Write("key " + KeyName(character, scan_code));
}

void RecordingBackend::CtrlBreak() {
  Write("key CtrlBreak");
}

void RecordingBackend::MouseMove(int32_t x, int32_t y) {
  Write("move " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingBackend::MouseButtons(uint16_t buttons) {
  buttons &= 3;
  const uint16_t pressed = buttons & ~buttons_, released = buttons_ & ~buttons;
  if (released) Write("release " + ButtonName(released));
  if (pressed) Write("press " + ButtonName(pressed));
  buttons_ = buttons;
}

}  // namespace backends

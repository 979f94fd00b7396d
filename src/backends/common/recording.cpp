// Reading a recording and handing its input to the machine at its stamps: see recording.h.
#include "backends/common/recording.h"

#include <charconv>
#include <cstdio>

#include "backends/common/shot_path.h"
#include "formats/message_text.h"
#include "machine/bios_keys.h"
#include "machine/halt.h"
#include "machine/input.h"
#include "machine/mouse_state.h"

namespace backends {

namespace {

constexpr size_t kMaxLineBytes = 4096;

using Kind = RecordedEvent::Kind;

// Counting '\r' as a space lets files with CRLF line ends parse like any other.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// The words are views into text and last only as long as its characters; ParseRecording copies
// those it keeps.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// The number must fill the whole word and fit its type: "12x" or an empty word is refused.
template <typename Number>
bool ParseNumber(std::string_view word, Number& value) {
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

bool ParseSeconds(std::string_view word, uint64_t& ns) {
  double seconds = 0;
  if (!ParseNumber(word, seconds) || seconds < 0 || seconds > 1e9) return false;
  // The limit of 1e9 seconds gives 1e18 ns, which fits in 64 bits; adding 0.5 rounds to the
  // nearest nanosecond.
  ns = static_cast<uint64_t>(seconds * 1e9 + 0.5);
  return true;
}

bool ParseTime(std::string_view word, bool hundredths, machine::TimeOfDay& time) {
  unsigned h = 0, m = 0, s = 0, c = 0;
  char end = 0;
  const std::string text(word);
  // The last %c catches anything behind the time: "12:34:56x" fills four fields instead of three
  // and is refused. %2u takes two digits at most, so "123:00:00" stops at its third digit.
  const int got = hundredths ? std::sscanf(text.c_str(), "%2u:%2u:%2u.%2u%c", &h, &m, &s, &c, &end)
                             : std::sscanf(text.c_str(), "%2u:%2u:%2u%c", &h, &m, &s, &end);
  if (got != (hundredths ? 4 : 3) || h > 23 || m > 59 || s > 59 || c > 99) return false;
  time = {static_cast<uint8_t>(h), static_cast<uint8_t>(m), static_cast<uint8_t>(s),
          static_cast<uint8_t>(c)};
  return true;
}

}  // namespace

RecordingError::RecordingError(size_t line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + formats::EscapeControls(message)) {
}

// One line whose first word is poll is enough, wherever it stands; the other lines are not checked
// here.
bool IsRecording(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::vector<std::string_view> words = Words(text.substr(start, end - start));
    if (!words.empty() && words[0] == "poll") return true;
    start = end + 1;
  }
  return false;
}

Recording ParseRecording(std::string_view text) {
  Recording recording;
  // These carry over from line to line: each event takes the stamp and time of the last poll line
  // before it, or 0 if there was none. As stamp never goes down, the events end up sorted by it,
  // which HandOver relies on.
  uint64_t calls = 0, stamp = 0, at_ns = 0;
  size_t number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // fail always throws, so the code after a failed check can rely on what was checked.
    auto fail = [number](const std::string& message) { throw RecordingError(number, message); };
    // A recording's lines are short; a long one is no recording, and must not become a long
    // message either.
    if (line.size() > kMaxLineBytes) {
      fail("the line is " + std::to_string(line.size()) +
           " bytes long; a recording's lines hold at "
           "most " +
           std::to_string(kMaxLineBytes));
    }
    const std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0].front() == '#') continue;
    const std::string_view command = words[0];
    RecordedEvent event;
    event.stamp = stamp;
    event.at_ns = at_ns;
    event.line = number;
    if (command == "version" || command == "issue") {
      if (words.size() != 2) fail(std::string(command) + " needs one word after it");
      (command == "version" ? recording.version : recording.issue) = std::string(words[1]);
      continue;
    } else if (command == "poll") {
      uint64_t count = 0;
      // i is the first word not yet read. The optional parts are taken in this order only, and a
      // word left over, such as an "at" without its seconds, is refused below.
      size_t i = 2;
      if (words.size() < 2 || !ParseNumber(words[1], count)) fail("poll needs a count of calls");
      const bool after = i < words.size() && words[i] == "after";
      if (after) ++i;
      if (i + 1 < words.size() && words[i] == "at") {
        if (!ParseSeconds(words[i + 1], at_ns)) fail("poll ... at needs seconds");
        i += 2;
      }
      if (i != words.size()) fail("poll takes a count, then 'after' and 'at SECONDS' if at all");
      calls += count;
      // Even stamps lie within a call and odd ones after it: "poll 3" gives 6, and "poll 0 after"
      // then gives 7. Another "poll 0" would give 6 again and is refused as going back.
      const uint64_t next = 2 * calls + (after ? 1 : 0);
      if (next < stamp) fail("poll goes back in the run");
      stamp = next;
      continue;
    } else if (command == "key") {
      if (words.size() < 2) fail("key needs at least one key name");
      // Each name becomes an event of its own with the same stamp, so that the keys are handed
      // over together, in the order written.
      for (size_t i = 1; i < words.size(); ++i) {
        machine::bios::KeyCode key;
        if (!machine::bios::KeyFromName(words[i], key)) {
          fail("unknown key name '" + formats::Excerpt(words[i]) + "'");
        }
        event.kind = key.ctrl_break ? Kind::kCtrlBreak : Kind::kKey;
        event.character = key.character;
        event.scan_code = key.scan_code;
        recording.events.push_back(event);
      }
      continue;
    } else if (command == "move") {
      event.kind = Kind::kMove;
      if (words.size() != 3 || !ParseNumber(words[1], event.x) || !ParseNumber(words[2], event.y)) {
        fail("move needs X and Y");
      }
    } else if (command == "press" || command == "release") {
      event.kind = command == "press" ? Kind::kPress : Kind::kRelease;
      const std::string_view name = words.size() > 1 ? words[1] : "left";
      // The values are bits, 1 for left and 2 for right, so that HandOver can add and remove
      // buttons separately; 0 marks an unknown name.
      event.buttons = name == "left" ? 1 : name == "right" ? 2 : name == "both" ? 3 : 0;
      if (event.buttons == 0 || words.size() > 2)
        fail("unknown button '" + formats::Excerpt(name) + "'");
    } else if (command == "shot") {
      event.kind = Kind::kShot;
      if (words.size() != 2) fail("shot needs a file name");
      const std::string problem = ShotNameProblem(words[1]);
      if (!problem.empty()) fail("shot " + formats::Excerpt(words[1]) + ": " + problem);
      event.file = std::string(words[1]);
    } else if (command == "close") {
      event.kind = Kind::kClose;
    } else if (command == "clock" || command == "seed") {
      event.kind = command == "clock" ? Kind::kClock : Kind::kSeed;
      if (words.size() != 2 || !ParseTime(words[1], command == "seed", event.time)) {
        fail(command == "clock" ? "clock needs HH:MM:SS" : "seed needs HH:MM:SS.hh");
      }
    } else if (command == "wait" || command == "click" || command == "text") {
      fail(std::string(command) + " belongs to a timed script; a recording counts calls (poll)");
    } else {
      fail("unknown command '" + formats::Excerpt(command) + "'");
    }
    recording.events.push_back(event);
  }
  return recording;
}

// Replay.

ReplayBackend::ReplayBackend(machine::Backend& inner, Recording recording, bool keep_pace,
                             ShotWriter on_shot)
    : inner_(inner), recording_(std::move(recording)), keep_pace_(keep_pace), on_shot_(on_shot) {}

void ReplayBackend::HandOver(uint64_t up_to_stamp) const {
  while (next_ < recording_.events.size() && recording_.events[next_].stamp <= up_to_stamp) {
    // next_ moves on before the event acts, so no event is handed over twice, even if acting on it
    // throws.
    const RecordedEvent event = recording_.events[next_++];
    switch (event.kind) {
      case Kind::kKey:
        machine::KeyboardPush(event.character, event.scan_code);
        break;
      case Kind::kCtrlBreak:
        machine::KeyboardPushCtrlBreak();
        break;
      case Kind::kMove:
        machine::MouseMoveTo(event.x, event.y);
        break;
      case Kind::kPress:
        // The machine is given the full set of held buttons, not the change: pressing left and
        // then right sends 1 and then 3, and releasing left sends 2.
        buttons_ |= event.buttons;
        machine::MouseSetButtons(buttons_);
        break;
      case Kind::kRelease:
        buttons_ &= ~event.buttons;
        machine::MouseSetButtons(buttons_);
        break;
      case Kind::kShot:
        if (on_shot_) on_shot_(event.file);
        break;
      case Kind::kClock:
        // The reading stays in force until the next clock event; Clock() returns it unchanged
        // however often it is called.
        clock_ = event.time;
        clock_known_ = true;
        break;
      case Kind::kSeed:
        seed_ = event.time;
        seed_known_ = true;
        break;
      case Kind::kClose:
        machine::Halt(255);
    }
  }
}

// At the third counted call this hands over stamps up to 6, including any 5 left from after the
// second call. It is const, with mutable state behind it, because the clock reads that count as
// calls are const too.
void ReplayBackend::BeginCounted() const {
  ++calls_;
  HandOver(2 * calls_);
}

void ReplayBackend::Poll(machine::PollKind kind) {
  if (kind == machine::PollKind::kInputStatus) {
    // Status reads are not counted. They only let through what came after the latest counted call,
    // so a program that watches nothing but the retrace still gets that input.
    HandOver(2 * calls_ + 1);
    inner_.Poll(kind);
    return;
  }
  // The test looks one call ahead, at exactly the events BeginCounted is about to hand over, and
  // waits for the first of them. The extra polls go straight to inner_ and leave calls_ alone;
  // counting them would shift every later stamp.
  if (keep_pace_ && next_ < recording_.events.size() &&
      recording_.events[next_].stamp <= 2 * (calls_ + 1)) {
    // The recorded run came here later: the program polls on until that time has come.
    while (inner_.NowNs() < recording_.events[next_].at_ns) inner_.Poll(kind);
  }
  BeginCounted();
  inner_.Poll(kind);
}

void ReplayBackend::Delay(uint32_t milliseconds) {
  // Input stamped with this call is handed over before the wait starts, not when it ends.
  BeginCounted();
  inner_.Delay(milliseconds);
}

machine::TimeOfDay ReplayBackend::Clock() const {
  // This must come before the reading is chosen: a clock event stamped with this very call sets
  // clock_ here and already applies to the value returned. Until the first such event the inner
  // backend's clock is used.
  BeginCounted();
  return clock_known_ ? clock_ : inner_.Clock();
}

machine::TimeOfDay ReplayBackend::SeedClock() const {
  // The same order holds for the seed, which is kept apart from clock_: a recording may give one
  // and leave the other to the inner backend.
  BeginCounted();
  return seed_known_ ? seed_ : inner_.SeedClock();
}

}  // namespace backends

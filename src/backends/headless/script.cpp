/*
 * Turns script text into a list of events stamped with virtual nanoseconds. ParseScript cuts the
 * text into lines and feeds them to a single Parser, whose script_.end_ns is both the time reached
 * so far and the end handed back. Every event takes that time when it is made, and only wait and
 * click move it on, so appending is enough to keep the list in time order. The first line that
 * fails throws, and the events gathered until then are lost with the parser.
 */
#include "backends/headless/script.h"

#include "machine/bios_keys.h"

#include <charconv>
#include <filesystem>

#include "backends/common/shot_path.h"
#include "backends/common/trim_blanks.h"
#include "backends/common/utf8_path.h"
#include "backends/headless/headless.h"
#include "formats/cp437.h"
#include "formats/message_text.h"

namespace headless {

namespace {

constexpr uint64_t kNsPerMs = 1'000'000;
// How long a click holds the button down, so that a polling program has time to see it pressed.
constexpr uint32_t kClickMs = 40;
// Far longer than any line a person writes; a `text` line makes an event of every character,
// so a line of megabytes would make gigabytes of them.
constexpr size_t kMaxLineBytes = 4096;

// The words are views into the given text and last no longer than it does. Blanks in a row or at
// the ends give no empty words.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && backends::IsBlank(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !backends::IsBlank(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// The whole word has to be a number that fits the type: "12x", an empty word and "+5" fail, as
// does "-5" for an unsigned type or 99999999999 for an int32_t.
template <typename Number>
bool ParseNumber(std::string_view word, Number& value) {
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// Takes the lines in order through Line, then gives up the result once through Take, which moves
// it out.
class Parser {
 public:
  explicit Parser(uint64_t start_ns) { script_.end_ns = start_ns; }

  void Line(size_t number, std::string_view raw) {
    line_ = number;
    // Measured before trimming, so blanks at the ends count too.
    if (raw.size() > kMaxLineBytes) {
      Fail("the line is " + std::to_string(raw.size()) +
           " bytes long; a script line holds at most " + std::to_string(kMaxLineBytes) +
           " (split a long text over several text lines)");
    }
    std::string_view text = backends::TrimBlanks(raw);
    if (text.empty() || text.front() == '#') return;
    // Trimmed text that is not empty holds at least one word, so words[0] exists.
    std::vector<std::string_view> words = Words(text);
    std::string_view command = words[0];
    // Kept in one piece, not as words, so that blanks inside a file name reach FileBelowShots
    // unchanged.
    std::string_view rest = backends::TrimBlanks(text.substr(command.size()));
    if (command == "wait") {
      Wait(words);
    } else if (command == "key") {
      if (words.size() < 2) Fail("key needs at least one key name");
      for (size_t i = 1; i < words.size(); ++i) Key(words[i]);
    } else if (command == "text") {
      // Skips the command and the one blank after it; further blanks are typed. "text", two blanks
      // and "hi" give a space, h and i, while blanks at the line's end were trimmed above.
      Text(text.size() > 5 ? text.substr(5) : std::string_view());
    } else if (command == "move") {
      Move(words, 3, "move needs X and Y");
    } else if (command == "press" || command == "release") {
      if (words.size() > 2) Fail(std::string(command) + " takes at most one button name");
      Buttons(command == "press" ? ScriptEvent::Kind::kPress : ScriptEvent::Kind::kRelease,
              words.size() == 2 ? words[1] : "left", true);
    } else if (command == "click") {
      Click(words);
    } else if (command == "shot" || command == "state") {
      if (rest.empty()) Fail(std::string(command) + " needs a file name");
      ScriptEvent event =
          Event(command == "shot" ? ScriptEvent::Kind::kShot : ScriptEvent::Kind::kState);
      event.file = FileBelowShots(command, rest);
      script_.events.push_back(event);
    } else if (command == "close") {
      if (words.size() != 1) Fail("close takes nothing after it");
      script_.events.push_back(Event(ScriptEvent::Kind::kClose));
    } else {
      Fail("unknown command '" + formats::Excerpt(command) + "'");
    }
  }

  ParsedScript Take() { return std::move(script_); }

 private:
  [[noreturn]] void Fail(const std::string& message) { throw ScriptError(line_, message); }

  // Shots and state dumps land below --shots DIR and nowhere else: a script from elsewhere must
  // not write over the files of whoever runs it.
  std::string FileBelowShots(std::string_view command, std::string_view name) {
    // An empty answer means the name is acceptable; otherwise it is the reason shown to the user.
    const std::string problem = backends::ShotNameProblem(name);
    if (!problem.empty())
      Fail(std::string(command) + " " + formats::Excerpt(name) + ": " + problem);
    return std::string(name);
  }

  // The line number travels with the event, because a shot or state file can still fail at run
  // time and that message names the line.
  ScriptEvent Event(ScriptEvent::Kind kind) const {
    ScriptEvent event;
    event.at_ns = script_.end_ns;
    event.line = line_;
    event.kind = kind;
    return event;
  }

  void Wait(const std::vector<std::string_view>& words) {
    uint64_t ms = 0;
    if (words.size() != 2 || !ParseNumber(words[1], ms)) {
      Fail("wait needs a whole number of milliseconds");
    }
    Advance(ms);
  }

  // The timeline stays in order: a wait past what the clock can count is refused, not wrapped.
  void Advance(uint64_t ms) {
    // Compares by division, since the product itself could wrap. From time 0 the longest wait is
    // 18'446'744'073'709 ms.
    if (ms > (UINT64_MAX - script_.end_ns) / kNsPerMs) {
      Fail("the wait takes the script past the end of the virtual clock");
    }
    script_.end_ns += ms * kNsPerMs;
  }

  void Key(std::string_view name) {
    machine::bios::KeyCode key;
    if (!machine::bios::KeyFromName(name, key))
      Fail("unknown key name '" + formats::Excerpt(name) + "'");
    // Ctrl-Break gets a kind of its own because the backend passes it to the machine by another
    // call than ordinary keys.
    ScriptEvent event =
        Event(key.ctrl_break ? ScriptEvent::Kind::kCtrlBreak : ScriptEvent::Kind::kKey);
    event.character = key.character;
    event.scan_code = key.scan_code;
    script_.events.push_back(event);
  }

  void Text(std::string_view text) {
    if (text.empty()) Fail("text needs the characters to type");
    size_t i = 0;
    while (i < text.size()) {
      auto lead = static_cast<uint8_t>(text[i]);
      // The length of a UTF-8 character from its first byte: 0x41 gives 1, 0xC3 (top three bits 6)
      // gives 2, 0xE2 (top four bits 14) gives 3, the rest 4. At the end of the text substr
      // returns only what is left.
      size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
      std::string_view character = text.substr(i, length);
      machine::bios::KeyCode key;
      // The space goes by its key name, not by the character itself.
      if (character == " ") {
        machine::bios::KeyFromName("Space", key);
      } else if (!machine::bios::KeyFromName(character, key)) {
        Fail("text holds a character that code page 437 has not: '" + std::string(character) + "'");
      }
      // No time passes between the characters: they all come due together, and the keyboard buffer
      // drops what it cannot hold. A long text needs waits between several text lines.
      ScriptEvent event = Event(ScriptEvent::Kind::kKey);
      event.character = key.character;
      event.scan_code = key.scan_code;
      script_.events.push_back(event);
      i += length;
    }
  }

  void Move(const std::vector<std::string_view>& words, size_t count, const char* usage) {
    ScriptEvent event = Event(ScriptEvent::Kind::kMove);
    // The count is tested first, so words[1] and words[2] are read only when they exist; count
    // must therefore be at least 3.
    if (words.size() < count || !ParseNumber(words[1], event.x) ||
        !ParseNumber(words[2], event.y)) {
      Fail(usage);
    }
    script_.events.push_back(event);
  }

  void Buttons(ScriptEvent::Kind kind, std::string_view name, bool allow_both) {
    ScriptEvent event = Event(kind);
    if (name == "left") {
      event.buttons = 1;
    } else if (name == "right") {
      event.buttons = 2;
    } else if (name == "both" && allow_both) {
      event.buttons = 3;
    } else {
      Fail("unknown button '" + formats::Excerpt(name) + "'");
    }
    script_.events.push_back(event);
  }

  void Click(const std::vector<std::string_view>& words) {
    if (words.size() < 3 || words.size() > 4) Fail("click needs X, Y and at most a button");
    Move(words, 3, "click needs X and Y");
    std::string_view button = words.size() == 4 ? words[3] : "left";
    // "click 10 20 right" at 100 ms moves and presses at 100 and releases at 140, where the next
    // command starts. "both" is refused here, though press and release take it.
    Buttons(ScriptEvent::Kind::kPress, button, false);
    Advance(kClickMs);
    Buttons(ScriptEvent::Kind::kRelease, button, false);
  }

  ParsedScript script_;
  size_t line_ = 0;
};

}  // namespace

ParsedScript ParseScript(std::string_view text, uint64_t start_ns) {
  Parser parser(start_ns);
  size_t number = 0;
  size_t start = 0;
  // The "equal" case passes one empty line after a final line break, or for an empty script; Line
  // ignores it. After the last line start is size + 1, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    parser.Line(++number, text.substr(start, end - start));
    start = end + 1;
  }
  return parser.Take();
}

}  // namespace headless

/*
 * Checks the script language without running a machine: which key names give which BIOS codes, how
 * lines turn into timed events, and which lines are refused with what message. ParseScript takes
 * the text and a start time in nanoseconds and either returns all events or throws a ScriptError
 * that carries the line.
 */
#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "backends/headless/script.h"
#include "machine/bios_keys.h"

namespace {

using headless::ParseScript;
using headless::ScriptError;
using headless::ScriptEvent;
using machine::bios::KeyCode;

TEST(ScriptKeys, NamesGiveTheBiosCodes) {
  // A single number after code: is the character, and the scan code is filled in where a key is
  // known for it: 72 is 'H' with scan code 35, while 255 gets 0. A second number sets the scan
  // code outright.
  struct Case {
    const char* name;
    uint8_t character, scan_code;
  } cases[] = {
      {"Esc", 27, 1},       {"Enter", 13, 28},      {"Space", 32, 57},        {"Tab", 9, 15},
      {"Backspace", 8, 14}, {"Up", 0, 72},          {"Down", 0, 80},          {"Left", 0, 75},
      {"Right", 0, 77},     {"PgUp", 0, 73},        {"PgDn", 0, 81},          {"Home", 0, 71},
      {"End", 0, 79},       {"Ins", 0, 82},         {"Del", 0, 83},           {"F1", 0, 59},
      {"F10", 0, 68},       {"a", 'a', 30},         {"I", 'I', 23},           {"5", '5', 6},
      {"ä", 0x84, 0},       {"ß", 0xE1, 0},         {"code:0", 0, 0},         {"code:255", 255, 0},
      {"code:72", 72, 35},  {"code:0:133", 0, 133}, {"code:13:224", 13, 224}, {"code:0:0", 0, 0},
  };
  for (const Case& c : cases) {
    KeyCode key;
    ASSERT_TRUE(machine::bios::KeyFromName(c.name, key)) << c.name;
    EXPECT_EQ(key.character, c.character) << c.name;
    EXPECT_EQ(key.scan_code, c.scan_code) << c.name;
    EXPECT_FALSE(key.ctrl_break);
  }
  KeyCode key;
  EXPECT_TRUE(machine::bios::KeyFromName("CtrlBreak", key));
  EXPECT_TRUE(key.ctrl_break);
  // Names are case-sensitive, each number must lie within 0 to 255 with no part left empty, and a
  // plain name is one character that code page 437 has.
  for (const char* bad : {"esc", "F11", "code:256", "code:", "code:-1", "code:1:256",
                          "code:1:", "code::5", "code:1:2:3", "ab", "€", ""}) {
    EXPECT_FALSE(machine::bios::KeyFromName(bad, key)) << bad;
  }
}

TEST(ScriptParse, WaitsMakeTheTimelineAndClickTakesFortyMilliseconds) {
  headless::ParsedScript script = ParseScript(
      "# a comment\n"
      "\n"
      "wait 100\n"
      "key Esc Up\n"
      "  move 10 -20  \r\n"
      "click 5 6 right\n"
      "press both\n"
      "release\n"
      "wait 7\n"
      "shot out dir/a b.png\n"
      "state s.json\n"
      "text hä \n"
      "close\n",
      1000);  // starts 1000 ns into the run
  using Kind = ScriptEvent::Kind;
  struct Expected {
    Kind kind;
    uint64_t at_ms;
    size_t line;
  } expected[] = {
      {Kind::kKey, 100, 4},    {Kind::kKey, 100, 4},     {Kind::kMove, 100, 5},
      {Kind::kMove, 100, 6},   {Kind::kPress, 100, 6},   {Kind::kRelease, 140, 6},
      {Kind::kPress, 140, 7},  {Kind::kRelease, 140, 8}, {Kind::kShot, 147, 10},
      {Kind::kState, 147, 11}, {Kind::kKey, 147, 12},    {Kind::kKey, 147, 12},
      {Kind::kClose, 147, 13},
  };
  ASSERT_EQ(script.events.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(script.events[i].kind, expected[i].kind) << "event " << i;
    // The start time is added to each event: 100 ms becomes 100,000,000 + 1000 ns.
    EXPECT_EQ(script.events[i].at_ns, expected[i].at_ms * 1'000'000 + 1000) << "event " << i;
    EXPECT_EQ(script.events[i].line, expected[i].line) << "event " << i;
  }
  EXPECT_EQ(script.events[2].y, -20);
  EXPECT_EQ(script.events[3].x, 5);
  // The button values are bits: right is 2, both is 3, and the release that names no button stands
  // for left, 1.
  EXPECT_EQ(script.events[4].buttons, 2);
  EXPECT_EQ(script.events[6].buttons, 3);
  EXPECT_EQ(script.events[7].buttons, 1);
  EXPECT_EQ(script.events[8].file, "out dir/a b.png");
  // These two are the last keys before close, so the space at the end of the text line is not
  // typed.
  EXPECT_EQ(script.events[10].character, 'h');
  EXPECT_EQ(script.events[11].character, 0x84);
}

// A text line of megabytes would be an event per character; it is refused as one line instead.
TEST(ScriptParse, AHugeLineIsRefusedBeforeItBecomesEvents) {
  const std::string script = "wait 1\ntext " + std::string(10 << 20, 'a') + "\n";
  try {
    ParseScript(script, 0);
    ADD_FAILURE() << "accepted";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.line(), 2u);
    EXPECT_NE(std::string(error.what()).find("bytes long; a script line holds at most 4096"),
              std::string::npos)
        << error.what();
  }
}

TEST(ScriptParse, ErrorsNameTheLine) {
  struct Case {
    const char* script;
    size_t line;
    const char* words;
  } cases[] = {
      {"wait 10\njump 3\n", 2, "unknown command 'jump'"},
      {"key Esc Foo\n", 1, "unknown key name 'Foo'"},
      {"\n\n\nwait soon\n", 4, "wait"},
      {"wait -5\n", 1, "wait"},
      {"wait 10\nwait 99999999999999999\n", 2, "wait"},
      {"wait 18000000000000\nwait 18000000000000\n", 2, "wait"},
      {"wait 18446744073709\nclick 1 2\n", 2, "wait"},
      {"move 10\n", 1, "move"},
      {"click 1 2 both\n", 1, "button"},
      {"press middle\n", 1, "button"},
      {"shot\n", 1, "file"},
      {"key\n", 1, "key"},
      {"text €\n", 1, "code page 437"},
      {"close now\n", 1, "close"},
      {"shot ../x.png\n", 1, "leads out of the --shots directory"},
      {"wait 1\nstate /tmp/x.json\n", 2, "absolute path"},
      {"shot .\n", 1, "names no file"},
      {"key Esc\n\n\n# note\ntext x\nkey \x1b[2J\n", 6, "unknown key name '\\x1B[2J'"},
  };
  for (const Case& c : cases) {
    try {
      ParseScript(c.script, 0);
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.line(), c.line) << c.script;
      EXPECT_NE(std::string(error.what()).find("line " + std::to_string(c.line)), std::string::npos)
          << error.what();
      EXPECT_NE(std::string(error.what()).find(c.words), std::string::npos) << error.what();
    }
  }
}

}  // namespace

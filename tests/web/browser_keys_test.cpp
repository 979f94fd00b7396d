/*
 * Feeds a table of browser key events through TranslateKey and compares the action, character and
 * scan code that come back. The rows do not depend on one another, so a new case is one more line
 * in the table. A failure is reported with the key and code of its row.
 */
#include "backends/web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace web {
namespace {

using Kind = KeyAction::Kind;

// The rows fill this by position, so the order of the members matters: the two strings of the
// event, then ctrl, alt, shift and meta, then the expected result. Swapping two of the flags would
// still compile and quietly test another key combination.
struct Case {
  std::string key, code;
  bool ctrl, alt, shift, meta;
  Kind kind;
  int character, scan_code;
};

// The pairs that share a key or a code carry the meaning. Key "z" at KeyY gives scan code 21, that
// of the place, while the character stays 'z'. "ArrowUp" from Numpad8 gives 72 like the arrow key
// itself. Tab gives 9 and 15, but with shift 0 and 15. Ctrl and alt together let '@' through, yet
// stop Escape, and the euro sign gives nothing because code page 437 has no place for it.
TEST(BrowserKeys, KeysBecomeWhatTheBiosDelivered) {
  const std::vector<Case> cases = {
      // Characters come from the key's value, in code page 437; the scan code from its place.
      {"a", "KeyA", false, false, false, false, Kind::kKey, 'a', 30},
      {"A", "KeyA", false, false, true, false, Kind::kKey, 'A', 30},
      {"z", "KeyY", false, false, false, false, Kind::kKey, 'z', 21},  // German layout
      {"ä", "Quote", false, false, false, false, Kind::kKey, 132, 40},
      {"ö", "Semicolon", false, false, false, false, Kind::kKey, 148, 39},
      {"ü", "BracketLeft", false, false, false, false, Kind::kKey, 129, 26},
      {"Ä", "Quote", false, false, true, false, Kind::kKey, 142, 40},
      {"Ö", "Semicolon", false, false, true, false, Kind::kKey, 153, 39},
      {"Ü", "BracketLeft", false, false, true, false, Kind::kKey, 154, 26},
      {"ß", "Minus", false, false, false, false, Kind::kKey, 225, 12},
      {" ", "Space", false, false, false, false, Kind::kKey, 32, 57},
      {"5", "Digit5", false, false, false, false, Kind::kKey, '5', 6},
      {"1", "Numpad1", false, false, false, false, Kind::kKey, '1', 79},
      {"@", "KeyQ", true, true, false, false, Kind::kKey, '@', 16},  // AltGr
      // Keys without a character: 0 and the scan code.
      {"ArrowUp", "ArrowUp", false, false, false, false, Kind::kKey, 0, 72},
      {"ArrowUp", "Numpad8", false, false, false, false, Kind::kKey, 0, 72},
      {"ArrowDown", "ArrowDown", false, false, false, false, Kind::kKey, 0, 80},
      {"ArrowLeft", "ArrowLeft", false, false, false, false, Kind::kKey, 0, 75},
      {"ArrowRight", "ArrowRight", false, false, false, false, Kind::kKey, 0, 77},
      {"PageUp", "PageUp", false, false, false, false, Kind::kKey, 0, 73},
      {"PageDown", "PageDown", false, false, false, false, Kind::kKey, 0, 81},
      {"Home", "Home", false, false, false, false, Kind::kKey, 0, 71},
      {"End", "End", false, false, false, false, Kind::kKey, 0, 79},
      {"Insert", "Insert", false, false, false, false, Kind::kKey, 0, 82},
      {"Delete", "Delete", false, false, false, false, Kind::kKey, 0, 83},
      {"F1", "F1", false, false, false, false, Kind::kKey, 0, 59},
      {"F10", "F10", false, false, false, false, Kind::kKey, 0, 68},
      {"Tab", "Tab", false, false, true, false, Kind::kKey, 0, 15},
      // Keys with a control code.
      {"Enter", "Enter", false, false, false, false, Kind::kKey, 13, 28},
      {"Enter", "NumpadEnter", false, false, false, false, Kind::kKey, 13, 28},
      {"Escape", "Escape", false, false, false, false, Kind::kKey, 27, 1},
      {"Backspace", "Backspace", false, false, false, false, Kind::kKey, 8, 14},
      {"Tab", "Tab", false, false, false, false, Kind::kKey, 9, 15},
      // The page's own keys.
      {"Pause", "Pause", true, false, false, false, Kind::kCtrlBreak, 0, 0},
      {"Cancel", "Pause", true, false, false, false, Kind::kCtrlBreak, 0, 0},
      {"Enter", "Enter", false, true, false, false, Kind::kToggleFullscreen, 0, 0},
      // The browser's: shortcuts, keys the PC did not have, characters it could not show.
      {"c", "KeyC", true, false, false, false, Kind::kNone, 0, 0},
      {"x", "KeyX", false, true, false, false, Kind::kNone, 0, 0},
      {"a", "KeyA", false, false, false, true, Kind::kNone, 0, 0},
      {"Escape", "Escape", true, true, false, false, Kind::kNone, 0, 0},
      {"€", "KeyE", true, true, false, false, Kind::kNone, 0, 0},
      {"F11", "F11", false, false, false, false, Kind::kNone, 0, 0},
      {"Shift", "ShiftLeft", false, false, true, false, Kind::kNone, 0, 0},
      {"Dead", "Equal", false, false, false, false, Kind::kNone, 0, 0},
      {"Pause", "Pause", false, false, false, false, Kind::kNone, 0, 0},
  };
  for (const Case& c : cases) {
    // Names the row in the output of a failed check; the line number alone would be the same for
    // the whole table.
    SCOPED_TRACE(c.key + " / " + c.code);
    const KeyAction action = TranslateKey({c.key, c.code, c.ctrl, c.alt, c.shift, c.meta});
    // EXPECT lets the loop go on after a mismatch, so one run shows all the rows that fail.
    EXPECT_EQ(action.kind, c.kind);
    // These two are compared for the other kinds as well: a row with kNone, kCtrlBreak or
    // kToggleFullscreen expects both to be 0.
    EXPECT_EQ(action.character, c.character);
    EXPECT_EQ(action.scan_code, c.scan_code);
  }
}

}  // namespace
}  // namespace web

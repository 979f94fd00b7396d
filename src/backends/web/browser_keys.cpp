#include "backends/web/browser_keys.h"

#include <array>
#include <string>
#include <utility>

#include "machine/bios_keys.h"

namespace web {

namespace {

// The browser's names of the keys that type nothing, and the names the machine knows them by.
constexpr std::array<std::pair<std::string_view, std::string_view>, 25> kNamedKeys = {{
    {"Escape", "Esc"},  {"Enter", "Enter"},    {"Tab", "Tab"},        {"Backspace", "Backspace"},
    {"ArrowUp", "Up"},  {"ArrowDown", "Down"}, {"ArrowLeft", "Left"}, {"ArrowRight", "Right"},
    {"PageUp", "PgUp"}, {"PageDown", "PgDn"},  {"Home", "Home"},      {"End", "End"},
    {"Insert", "Ins"},  {"Delete", "Del"},     {"F1", "F1"},          {"F2", "F2"},
    {"F3", "F3"},       {"F4", "F4"},          {"F5", "F5"},          {"F6", "F6"},
    {"F7", "F7"},       {"F8", "F8"},          {"F9", "F9"},          {"F10", "F10"},
    {"Esc", "Esc"},
}};

// The PC's scan codes by key position (KeyboardEvent.code names positions on a US keyboard).
uint8_t ScanCodeAt(std::string_view code) {
  struct Row {
    std::string_view prefix, keys;
    uint8_t first;
  };
  static constexpr Row kLetterRows[] = {{"Key", "QWERTYUIOP", 16}, {"Key", "ASDFGHJKL", 30},
                                        {"Key", "ZXCVBNM", 44},    {"Digit", "1234567890", 2},
                                        {"Numpad", "789", 71},     {"Numpad", "456", 75},
                                        {"Numpad", "123", 79}};
  for (const Row& row : kLetterRows) {
    if (code.size() == row.prefix.size() + 1 && code.starts_with(row.prefix)) {
      size_t at = row.keys.find(code.back());
      if (at != std::string_view::npos) return static_cast<uint8_t>(row.first + at);
    }
  }
  static constexpr std::pair<std::string_view, uint8_t> kOthers[] = {
      {"Minus", 12},          {"Equal", 13},          {"BracketLeft", 26},   {"BracketRight", 27},
      {"Semicolon", 39},      {"Quote", 40},          {"Backquote", 41},     {"Backslash", 43},
      {"Comma", 51},          {"Period", 52},         {"Slash", 53},         {"Space", 57},
      {"IntlBackslash", 86},  {"Numpad0", 82},        {"NumpadDecimal", 83}, {"NumpadAdd", 78},
      {"NumpadSubtract", 74}, {"NumpadMultiply", 55}, {"NumpadDivide", 53},
  };
  for (const auto& [name, scan_code] : kOthers) {
    if (name == code) return scan_code;
  }
  return 0;
}

KeyAction FromMachineName(std::string_view name) {
  machine::bios::KeyCode machine_key;
  if (!machine::bios::KeyFromName(name, machine_key)) return {};
  return {KeyAction::Kind::kKey, machine_key.character, machine_key.scan_code};
}

}  // namespace

KeyAction TranslateKey(const BrowserKey& key) {
  if (key.ctrl && (key.code == "Pause" || key.key == "Pause" || key.key == "Cancel")) {
    return {KeyAction::Kind::kCtrlBreak};
  }
  if (key.alt && !key.ctrl && !key.meta && key.key == "Enter") {
    return {KeyAction::Kind::kToggleFullscreen};
  }
  // Ctrl and Alt together are AltGr on many layouts: its characters (@, \, {) are typed; any
  // other combination with Ctrl, Alt or the system key belongs to the browser.
  const bool alt_gr = key.ctrl && key.alt;
  if (key.meta || (key.ctrl != key.alt)) return {};
  for (const auto& [browser_name, machine_name] : kNamedKeys) {
    if (browser_name != key.key) continue;
    if (alt_gr) return {};
    if (machine_name == "Tab" && key.shift) return {KeyAction::Kind::kKey, 0, 15};  // back-tab
    return FromMachineName(machine_name);
  }
  // Anything else is a character if the key's value is one character of code page 437.
  KeyAction action = FromMachineName(key.key);
  if (action.kind == KeyAction::Kind::kKey && action.character != 0) {
    if (uint8_t scan_code = ScanCodeAt(key.code)) action.scan_code = scan_code;
    return action;
  }
  return {};
}

}  // namespace web

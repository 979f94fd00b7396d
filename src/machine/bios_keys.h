// The BIOS keyboard's vocabulary: the character codes and scan codes that the key read returns,
// and the key names by which scripts and backends speak of them.
#pragma once
#include <cstdint>
#include <string_view>

namespace machine::bios {

// Character codes of the keys that have one.
constexpr uint8_t kEscChar = 27;
constexpr uint8_t kEnterChar = 13;
constexpr uint8_t kSpaceChar = 32;
constexpr uint8_t kTabChar = 9;
constexpr uint8_t kBackspaceChar = 8;

// Scan codes: an extended key (no character) reads as 0 and then its scan code.
constexpr uint8_t kScanEsc = 1;
constexpr uint8_t kScanBackspace = 14;
constexpr uint8_t kScanTab = 15;
constexpr uint8_t kScanEnter = 28;
constexpr uint8_t kScanSpace = 57;
constexpr uint8_t kScanF1 = 59;  // F1 to F10 are 59 to 68
constexpr uint8_t kScanF10 = 68;
constexpr uint8_t kScanHome = 71;
constexpr uint8_t kScanUp = 72;
constexpr uint8_t kScanPgUp = 73;
constexpr uint8_t kScanLeft = 75;
constexpr uint8_t kScanRight = 77;
constexpr uint8_t kScanEnd = 79;
constexpr uint8_t kScanDown = 80;
constexpr uint8_t kScanPgDn = 81;
constexpr uint8_t kScanIns = 82;
constexpr uint8_t kScanDel = 83;

// A key as the BIOS buffer holds it, or Ctrl-Break.
struct KeyCode {
  uint8_t character = 0, scan_code = 0;
  bool ctrl_break = false;
};

// A key by its name ("Esc", "PgUp", "F5", "CtrlBreak", one UTF-8 character stored as its code
// page 437 code, "code:N" for the character N, "code:N:S" for the character N with the scan code
// S); false for an unknown name.
bool KeyFromName(std::string_view name, KeyCode& key);

}  // namespace machine::bios

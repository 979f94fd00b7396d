// Key names and the codes the BIOS gives for them.
#include "machine/bios_keys.h"

#include <array>
#include <charconv>
#include <string>

#include "formats/cp437.h"

namespace machine::bios {

namespace {

struct NamedKey {
  std::string_view name;
  uint8_t character;
  uint8_t scan_code;
};

// Extended keys have no character: they read as 0 and then the scan code.
constexpr std::array<NamedKey, 25> kNamedKeys = {{
    {"Esc", kEscChar, kScanEsc},
    {"Enter", kEnterChar, kScanEnter},
    {"Space", kSpaceChar, kScanSpace},
    {"Tab", kTabChar, kScanTab},
    {"Backspace", kBackspaceChar, kScanBackspace},
    {"Up", 0, kScanUp},
    {"Down", 0, kScanDown},
    {"Left", 0, kScanLeft},
    {"Right", 0, kScanRight},
    {"PgUp", 0, kScanPgUp},
    {"PgDn", 0, kScanPgDn},
    {"Home", 0, kScanHome},
    {"End", 0, kScanEnd},
    {"Ins", 0, kScanIns},
    {"Del", 0, kScanDel},
    {"F1", 0, 59},
    {"F2", 0, 60},
    {"F3", 0, 61},
    {"F4", 0, 62},
    {"F5", 0, 63},
    {"F6", 0, 64},
    {"F7", 0, 65},
    {"F8", 0, 66},
    {"F9", 0, 67},
    {"F10", 0, 68},
}};

// Scan codes of the main block of a US keyboard, for the characters typed as themselves.
uint8_t ScanCodeOf(uint8_t character) {
  static const std::string_view rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`",
                                          "zxcvbnm,./"};
  static const uint8_t first_code[] = {2, 16, 30, 44};
  static const std::string_view shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~",
                                             "ZXCVBNM<>?"};
  for (int r = 0; r < 4; ++r) {
    size_t at = rows[r].find(static_cast<char>(character));
    if (at == std::string_view::npos) at = shifted[r].find(static_cast<char>(character));
    if (at != std::string_view::npos) return static_cast<uint8_t>(first_code[r] + at);
  }
  if (character == ' ') return 57;
  if (character == '\\' || character == '|') return 43;
  return 0;
}

// A number from 0 to 255 making up the whole of digits.
bool ByteFrom(std::string_view digits, unsigned& value) {
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size() && !digits.empty() &&
         value <= 255;
}

// One UTF-8 character making up the whole of text, or -1.
int32_t SingleCharacter(std::string_view text) {
  if (text.empty()) return -1;
  auto lead = static_cast<uint8_t>(text[0]);
  size_t length = lead < 0x80         ? 1
                  : (lead >> 5) == 6  ? 2
                  : (lead >> 4) == 14 ? 3
                  : (lead >> 3) == 30 ? 4
                                      : 0;
  if (length == 0 || text.size() != length) return -1;
  int32_t value = length == 1 ? lead : lead & (0x3F >> (length - 1));
  for (size_t i = 1; i < length; ++i) {
    auto next = static_cast<uint8_t>(text[i]);
    if ((next & 0xC0) != 0x80) return -1;
    value = value << 6 | (next & 0x3F);
  }
  return value;
}

}  // namespace

bool KeyFromName(std::string_view name, KeyCode& key) {
  key = KeyCode{};
  if (name == "CtrlBreak") {
    key.ctrl_break = true;
    return true;
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == name) {
      key.character = named.character;
      key.scan_code = named.scan_code;
      return true;
    }
  }
  if (name.starts_with("code:")) {
    // code:N, or code:N:S for the whole key word (a key whose scan code the character does not
    // tell: a numeric pad's key, F11, a letter of another keyboard's layout).
    std::string_view digits = name.substr(5);
    const size_t colon = digits.find(':');
    unsigned character = 0, scan_code = 0;
    if (!ByteFrom(digits.substr(0, colon), character) ||
        (colon != std::string_view::npos && !ByteFrom(digits.substr(colon + 1), scan_code))) {
      return false;
    }
    key.character = static_cast<uint8_t>(character);
    key.scan_code = colon == std::string_view::npos ? ScanCodeOf(key.character)
                                                    : static_cast<uint8_t>(scan_code);
    return true;
  }
  int32_t character = SingleCharacter(name);
  if (character < 0) return false;
  int code = formats::cp437::FromUnicode(static_cast<char32_t>(character));
  if (code < 0) return false;
  key.character = static_cast<uint8_t>(code);
  key.scan_code = ScanCodeOf(key.character);
  return true;
}

}  // namespace machine::bios

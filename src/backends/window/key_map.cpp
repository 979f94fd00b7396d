/*
 * Translates SDL keys and typed text into what a PC keyboard would have delivered. Keys without
 * text are looked up by scancode in small tables and give a character and scan code pair, while
 * text is decoded from UTF-8 one character at a time and mapped to code page 437. The lookups are
 * linear searches that keep no state, and a key missing from a table gives an empty result or 0.
 */
#include "backends/window/key_map.h"

#include "formats/cp437.h"

namespace window {

namespace {

struct ScanCodeOf {
  SDL_Scancode host;
  uint8_t pc;
};

// The keyboard's scan codes (set 1) by key position.
constexpr ScanCodeOf kPositions[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},
    {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},
    {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17},
    {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45},
    {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_NONUSBACKSLASH, 86},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
};

// Keys the BIOS returns without a character, as 0 and their scan code.
constexpr ScanCodeOf kExtended[] = {
    {SDL_SCANCODE_UP, 72},     {SDL_SCANCODE_DOWN, 80},   {SDL_SCANCODE_LEFT, 75},
    {SDL_SCANCODE_RIGHT, 77},  {SDL_SCANCODE_PAGEUP, 73}, {SDL_SCANCODE_PAGEDOWN, 81},
    {SDL_SCANCODE_HOME, 71},   {SDL_SCANCODE_END, 79},    {SDL_SCANCODE_INSERT, 82},
    {SDL_SCANCODE_DELETE, 83}, {SDL_SCANCODE_F1, 59},     {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},     {SDL_SCANCODE_F4, 62},     {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},     {SDL_SCANCODE_F7, 65},     {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},     {SDL_SCANCODE_F10, 68},
};

// Keys that have a control character of their own.
constexpr struct {
  SDL_Scancode host;
  BiosKey key;
} kControl[] = {
    {SDL_SCANCODE_RETURN, {13, 28}}, {SDL_SCANCODE_KP_ENTER, {13, 28}},
    {SDL_SCANCODE_ESCAPE, {27, 1}},  {SDL_SCANCODE_BACKSPACE, {8, 14}},
    {SDL_SCANCODE_TAB, {9, 15}},
};

// Decodes one UTF-8 sequence; malformed bytes are skipped one at a time.
bool NextCodePoint(std::string_view text, size_t& at, char32_t& out) {
  // Plain char may be signed, so bytes from 0x80 up are made unsigned before they are shifted and
  // compared.
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
  // byte such as 0xA9 matches no case and gets 0.
  int length = lead < 0x80         ? 1
               : (lead >> 5) == 6  ? 2
               : (lead >> 4) == 14 ? 3
               : (lead >> 3) == 30 ? 4
                                   : 0;
  // This also catches a sequence cut off by the end of the text, before its missing bytes could be
  // read.
  if (length == 0 || at + length > text.size()) {
    ++at;
    return false;
  }
  // The shifted mask keeps the lead's payload bits, 0x1F for two bytes, 0x0F for three and 0x07
  // for four. For C3 A9 the lead leaves 3, and 3 << 6 | 0x29 is U+00E9.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is tried again as a lead: C3
      // 41 still yields the letter A.
      ++at;
      return false;
    }
    value = value << 6 | (byte(at + i) & 0x3F);
  }
  at += length;
  out = value;
  return true;
}

}  // namespace

std::optional<BiosKey> KeyWithoutText(SDL_Scancode scancode) {
  // These keys carry a real character, so Enter returns {13, 28}; the keys of the next table
  // return character 0.
  for (const auto& entry : kControl) {
    if (entry.host == scancode) return entry.key;
  }
  for (const auto& entry : kExtended) {
    if (entry.host == scancode) return BiosKey{0, entry.pc};
  }
  return std::nullopt;
}

std::optional<BiosKey> KeypadCursorKey(SDL_Scancode scancode) {
  // Keypad 5 has no cursor meaning and is left out, so it returns nothing.
  constexpr ScanCodeOf kKeypad[] = {
      {SDL_SCANCODE_KP_7, 71},      {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_9, 73},
      {SDL_SCANCODE_KP_4, 75},      {SDL_SCANCODE_KP_6, 77}, {SDL_SCANCODE_KP_1, 79},
      {SDL_SCANCODE_KP_2, 80},      {SDL_SCANCODE_KP_3, 81}, {SDL_SCANCODE_KP_0, 82},
      {SDL_SCANCODE_KP_PERIOD, 83},
  };
  for (const auto& entry : kKeypad) {
    if (entry.host == scancode) return BiosKey{0, entry.pc};
  }
  return std::nullopt;
}

uint8_t PcScanCode(SDL_Scancode scancode) {
  // The cursor block, the function keys and keypad Enter are not in this table and give 0;
  // KeyWithoutText has their codes.
  for (const auto& entry : kPositions) {
    if (entry.host == scancode) return entry.pc;
  }
  return 0;
}

std::vector<uint8_t> TextToCodePage437(std::string_view utf8) {
  std::vector<uint8_t> codes;
  size_t at = 0;
  while (at < utf8.size()) {
    char32_t character;
    // A failed decode has still moved the position on by one byte, so the loop ends on malformed
    // text too.
    if (!NextCodePoint(utf8, at, character)) continue;
    // The control codes come from their keys; as text they would be the code page's pictures.
    if (character < 0x20 || character == 0x7F) continue;
    // A negative code means the code page lacks the character, which is then dropped without a
    // substitute.
    const int code = formats::cp437::FromUnicode(character);
    if (code >= 0) codes.push_back(static_cast<uint8_t>(code));
  }
  return codes;
}

}  // namespace window

// The host's keys as BIOS codes: keys without text, scan codes of typed keys, typed text.
#include "backends/window/key_map.h"

#include <gtest/gtest.h>

namespace window {
namespace {

// Arrow, paging and function keys expect character 0 and are told apart by scan code; Enter,
// Escape, Backspace and Tab carry their control code too. Both Enter keys give the same pair.
TEST(KeyMapTest, KeysWithoutTextGiveTheirBiosCodes) {
  const struct {
    SDL_Scancode host;
    BiosKey bios;
  } cases[] = {
      {SDL_SCANCODE_UP, {0, 72}},        {SDL_SCANCODE_DOWN, {0, 80}},
      {SDL_SCANCODE_LEFT, {0, 75}},      {SDL_SCANCODE_RIGHT, {0, 77}},
      {SDL_SCANCODE_PAGEUP, {0, 73}},    {SDL_SCANCODE_PAGEDOWN, {0, 81}},
      {SDL_SCANCODE_HOME, {0, 71}},      {SDL_SCANCODE_END, {0, 79}},
      {SDL_SCANCODE_INSERT, {0, 82}},    {SDL_SCANCODE_DELETE, {0, 83}},
      {SDL_SCANCODE_F1, {0, 59}},        {SDL_SCANCODE_F5, {0, 63}},
      {SDL_SCANCODE_F10, {0, 68}},       {SDL_SCANCODE_RETURN, {13, 28}},
      {SDL_SCANCODE_KP_ENTER, {13, 28}}, {SDL_SCANCODE_ESCAPE, {27, 1}},
      {SDL_SCANCODE_BACKSPACE, {8, 14}}, {SDL_SCANCODE_TAB, {9, 15}},
  };
  for (const auto& c : cases) {
    std::optional<BiosKey> key = KeyWithoutText(c.host);
    // ASSERT ends the test here, because reading an empty optional on the next line would be
    // undefined.
    ASSERT_TRUE(key.has_value()) << SDL_GetScancodeName(c.host);
    EXPECT_EQ(*key, c.bios) << SDL_GetScancodeName(c.host);
  }
}

// An empty result covers two situations: A, space and 1 arrive as text, while F11 and the left
// shift have no code to give.
TEST(KeyMapTest, PrintableKeysAndKeysTheBiosLacksComeAsTextOrNotAtAll) {
  for (SDL_Scancode host : {SDL_SCANCODE_A, SDL_SCANCODE_SPACE, SDL_SCANCODE_1, SDL_SCANCODE_F11,
                            SDL_SCANCODE_LSHIFT}) {
    EXPECT_FALSE(KeyWithoutText(host).has_value()) << SDL_GetScancodeName(host);
  }
}

// The codes equal those of the separate cursor keys, so keypad 8 gives {0, 72} like Up. Keypad 5
// has no cursor meaning, and the 8 of the main row must not be mistaken for the keypad's.
TEST(KeyMapTest, TheKeypadWithoutNumLockIsTheCursorBlock) {
  const struct {
    SDL_Scancode host;
    std::optional<BiosKey> bios;
  } cases[] = {
      {SDL_SCANCODE_KP_8, BiosKey{0, 72}}, {SDL_SCANCODE_KP_2, BiosKey{0, 80}},
      {SDL_SCANCODE_KP_4, BiosKey{0, 75}}, {SDL_SCANCODE_KP_6, BiosKey{0, 77}},
      {SDL_SCANCODE_KP_9, BiosKey{0, 73}}, {SDL_SCANCODE_KP_3, BiosKey{0, 81}},
      {SDL_SCANCODE_KP_7, BiosKey{0, 71}}, {SDL_SCANCODE_KP_1, BiosKey{0, 79}},
      {SDL_SCANCODE_KP_0, BiosKey{0, 82}}, {SDL_SCANCODE_KP_PERIOD, BiosKey{0, 83}},
      {SDL_SCANCODE_KP_5, std::nullopt},   {SDL_SCANCODE_8, std::nullopt},
  };
  for (const auto& c : cases) {
    // Comparing whole optionals lets the rows that expect nothing share the loop with the others.
    EXPECT_EQ(KeypadCursorKey(c.host), c.bios) << SDL_GetScancodeName(c.host);
  }
}

// The number follows the key's place, not its label: 1 is 2 and 0 is 11, as the digit row ends
// with 0. Keypad 8 keeps 72 even when it types a digit, and an unknown key gives 0.
TEST(KeyMapTest, TypedKeysCarryTheScanCodeOfTheirPosition) {
  const struct {
    SDL_Scancode host;
    uint8_t scan_code;
  } cases[] = {
      {SDL_SCANCODE_SPACE, 57}, {SDL_SCANCODE_A, 30},          {SDL_SCANCODE_Q, 16},
      {SDL_SCANCODE_Z, 44},     {SDL_SCANCODE_APOSTROPHE, 40}, {SDL_SCANCODE_1, 2},
      {SDL_SCANCODE_0, 11},     {SDL_SCANCODE_KP_8, 72},       {SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PcScanCode(c.host), c.scan_code) << SDL_GetScancodeName(c.host);
  }
}

// Characters shrink to one code each: the four bytes of "Z\xC3\xA4h" become three codes. Malformed
// bytes, control codes and characters missing from the code page are dropped without a substitute,
// and valid neighbours stay, as the 'a' after the stray byte shows. That literal is split in two
// because 'a' would otherwise be read as another hexadecimal digit of the escape.
TEST(KeyMapTest, TextBecomesCodePage437) {
  const struct {
    const char* utf8;
    std::vector<uint8_t> codes;
  } cases[] = {
      {"a", {97}},
      {" ", {32}},
      {"\xC3\xA4", {132}},  // ä
      {"\xC3\xB6", {148}},  // ö
      {"\xC3\xBC", {129}},  // ü
      {"\xC3\x84", {142}},  // Ä
      {"\xC3\x96", {153}},  // Ö
      {"\xC3\x9C", {154}},  // Ü
      {"\xC3\x9F", {225}},  // ß
      {"Z\xC3\xA4h", {90, 132, 104}},
      {"\xE2\x82\xAC", {}},  // € is not in the code page
      {"\xC3", {}},          // cut off
      {"\x80"
       "a",
       {97}},                    // a stray continuation byte
      {"\t\x1B", {}},            // control codes come from their keys
      {"\xF0\x9F\x98\x80", {}},  // outside the code page
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextToCodePage437(c.utf8), c.codes) << c.utf8;
  }
}

}  // namespace
}  // namespace window

// Windows' keys as the BIOS keyboard gives them to the program.
#include "backends/win32/key_map.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "machine/bios_keys.h"

namespace win32 {
namespace {

namespace bios = machine::bios;

struct KeyCase {
  unsigned virtual_key;
  uint8_t character, scan_code;
};

class KeyWithoutTextTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyWithoutTextTest, GivesTheBiosCodes) {
  const KeyCase& c = GetParam();
  const std::optional<BiosKey> key = KeyWithoutText(c.virtual_key);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(*key, (BiosKey{c.character, c.scan_code}));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyWithoutTextTest,
    ::testing::Values(KeyCase{VK_RETURN, bios::kEnterChar, bios::kScanEnter},
                      KeyCase{VK_ESCAPE, bios::kEscChar, bios::kScanEsc},
                      KeyCase{VK_BACK, bios::kBackspaceChar, bios::kScanBackspace},
                      KeyCase{VK_TAB, bios::kTabChar, bios::kScanTab},
                      KeyCase{VK_UP, 0, bios::kScanUp}, KeyCase{VK_DOWN, 0, bios::kScanDown},
                      KeyCase{VK_LEFT, 0, bios::kScanLeft}, KeyCase{VK_RIGHT, 0, bios::kScanRight},
                      KeyCase{VK_PRIOR, 0, bios::kScanPgUp}, KeyCase{VK_NEXT, 0, bios::kScanPgDn},
                      KeyCase{VK_HOME, 0, bios::kScanHome}, KeyCase{VK_END, 0, bios::kScanEnd},
                      KeyCase{VK_INSERT, 0, bios::kScanIns}, KeyCase{VK_DELETE, 0, bios::kScanDel},
                      KeyCase{VK_F1, 0, bios::kScanF1}, KeyCase{VK_F5, 0, 63},
                      KeyCase{VK_F10, 0, bios::kScanF10}));

TEST(KeyMapTest, KeysThatTypeOrThatThePcLackedGiveNothingHere) {
  // Letters and digits come as WM_CHAR; F11 and F12 and the Windows key had no BIOS code.
  for (unsigned key : {unsigned{'A'}, unsigned{'7'}, unsigned{VK_SPACE}, unsigned{VK_F11},
                       unsigned{VK_F12}, unsigned{VK_LWIN}, unsigned{VK_SHIFT}}) {
    EXPECT_FALSE(KeyWithoutText(key).has_value()) << key;
  }
}

TEST(KeyMapTest, TheScanCodeIsTakenFromTheMessage) {
  // lParam of WM_KEYDOWN for A: repeat 1, scan code 0x1E, bit 30 set (held).
  EXPECT_EQ(ScanCodeOf(0x401E0001), 0x1E);
  EXPECT_EQ(ScanCodeOf(0x011C0001), 0x1C);  // Enter, extended bit set on the keypad
}

TEST(KeyMapTest, TypedTextBecomesCodePage437) {
  EXPECT_EQ(TextToCodePage437(u"aZ"), (std::vector<uint8_t>{'a', 'Z'}));
  EXPECT_EQ(TextToCodePage437(u"\u00e4\u00f6\u00fc\u00df\u00c4"),
            (std::vector<uint8_t>{0x84, 0x94, 0x81, 0xE1, 0x8E}));
  EXPECT_EQ(TextToCodePage437(u"\u00a7"), (std::vector<uint8_t>{0x15}));  // the section sign
}

TEST(KeyMapTest, ControlCodesAndWhatTheCodePageLacksAreLeftOut) {
  // Ctrl+letters and Enter arrive as control characters too; their keys already spoke.
  EXPECT_TRUE(TextToCodePage437(u"\r\x1b\x08\x01\x7f").empty());
  EXPECT_TRUE(TextToCodePage437(u"\u20ac\u0416").empty());  // the euro sign, Cyrillic
  EXPECT_TRUE(TextToCodePage437(u"\xd83d\xde00").empty());  // both halves of an emoji
}

}  // namespace
}  // namespace win32

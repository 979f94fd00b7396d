/*
 * Turns the two kinds of Windows key input into BIOS bytes. Keys without text are looked up by
 * virtual key and give a complete character and scan code, while typed text gives characters only,
 * and ScanCodeOf supplies the scan code from the key message. The functions keep no state.
 */
#include "backends/win32/key_map.h"

#include <windows.h>

#include "formats/cp437.h"
#include "machine/bios_keys.h"

namespace win32 {

namespace {

namespace bios = machine::bios;

struct KeyOf {
  unsigned virtual_key;
  BiosKey key;
};

// A character of 0 marks a key that has only a scan code.
constexpr KeyOf kKeys[] = {
    {VK_RETURN, {bios::kEnterChar, bios::kScanEnter}},
    {VK_ESCAPE, {bios::kEscChar, bios::kScanEsc}},
    {VK_BACK, {bios::kBackspaceChar, bios::kScanBackspace}},
    {VK_TAB, {bios::kTabChar, bios::kScanTab}},
    {VK_UP, {0, bios::kScanUp}},
    {VK_DOWN, {0, bios::kScanDown}},
    {VK_LEFT, {0, bios::kScanLeft}},
    {VK_RIGHT, {0, bios::kScanRight}},
    {VK_PRIOR, {0, bios::kScanPgUp}},
    {VK_NEXT, {0, bios::kScanPgDn}},
    {VK_HOME, {0, bios::kScanHome}},
    {VK_END, {0, bios::kScanEnd}},
    {VK_INSERT, {0, bios::kScanIns}},
    {VK_DELETE, {0, bios::kScanDel}},
};

}  // namespace

std::optional<BiosKey> KeyWithoutText(unsigned virtual_key) {
  for (const KeyOf& entry : kKeys) {
    if (entry.virtual_key == virtual_key) return entry.key;
  }
  if (virtual_key >= VK_F1 && virtual_key <= VK_F10) {
    // The function keys are consecutive in both numberings: VK_F3 gives kScanF1 + 2.
    return BiosKey{0, static_cast<uint8_t>(bios::kScanF1 + (virtual_key - VK_F1))};
  }
  return std::nullopt;
}

uint8_t ScanCodeOf(intptr_t lparam) {
  // The mask drops the flags above bit 23, so an lParam of 0x011C0001 gives 0x1C, the same as
  // without the extended-key bit.
  return static_cast<uint8_t>((static_cast<uintptr_t>(lparam) >> 16) & 0xFF);
}

std::vector<uint8_t> TextToCodePage437(std::u16string_view text) {
  std::vector<uint8_t> codes;
  for (char16_t unit : text) {
    // The code page has nothing beyond the basic plane: surrogate halves are dropped.
    if (unit < 0x20 || unit == 0x7F || (unit >= 0xD800 && unit <= 0xDFFF)) continue;
    const int code = formats::cp437::FromUnicode(unit);
    // A negative code means the page has no such character, so the result can be shorter than the
    // text.
    if (code >= 0) codes.push_back(static_cast<uint8_t>(code));
  }
  return codes;
}

}  // namespace win32

// The info font: glyphs cut from the sheet into their slots, and words rolled into their bands.
#include <gtest/gtest.h>

#include "info/info_font.h"
#include "info/roll_in_word.h"
#include "info_fixture.h"
#include "machine/heap.h"
#include "machine/vga.h"

namespace info_test {
namespace {

// Builds the font in a store taken from the machine's heap, so the base SetUp has to come first.
// TearDown gives the store back and clears the shared pointer before the base cleans up.
class InfoFontTest : public InfoTest {
 protected:
  void SetUp() override {
    InfoTest::SetUp();
    InfoGlyphStore = machine::HeapTake(kInfoGlyphStoreBytes);
    // A filler that is neither 0 nor a glyph colour shows which bytes BuildInfoFont leaves alone.
    std::fill(InfoGlyphStore, InfoGlyphStore + kInfoGlyphStoreBytes, 0xCC);
    sheet = SheetPixels();
    BuildInfoFont(sheet.data());
  }
  void TearDown() override {
    machine::HeapGive(InfoGlyphStore, kInfoGlyphStoreBytes);
    InfoGlyphStore = nullptr;
    InfoTest::TearDown();
  }
  Bytes sheet;
};

TEST_F(InfoFontTest, EachGlyphOfTheOrderLandsInTheSlotOfItsCode) {
  struct Case {
    uint8_t code;
    int position;
  };
  for (Case c : {Case{'A', 1}, Case{'Z', 26}, Case{'0', 27}, Case{'9', 36}, Case{'.', 37},
                 Case{';', 39}, Case{'"', 40}, Case{'!', 41}, Case{'=', 51}, Case{0x9A, 52},
                 Case{0x8E, 53}, Case{0x99, 54}}) {
    // A slot is 31 bytes, 30 pixels and a last byte that stays 0. 'A' is 65 - 32 = 33, so its slot
    // starts at 1023. The cast wraps codes below 32 to the high slots: 31 becomes 255.
    const uint8_t* slot = InfoGlyphStore + (static_cast<uint8_t>(c.code - 32)) * 31;
    for (int i = 0; i < 6; ++i) {
      for (int l = 0; l < 5; ++l) {
        EXPECT_EQ(slot[i * 5 + l], SheetGlyphPixel(c.position, i, l))
            << int{c.code} << " row " << i << " column " << l;
      }
    }
    EXPECT_EQ(slot[30], 0) << int{c.code};
  }
  // Codes without a glyph keep a cleared slot; only the store's last byte is left alone.
  for (uint8_t code :
       {uint8_t{' '}, uint8_t{'a'}, uint8_t{'~'}, uint8_t{0x81}, uint8_t{31}, uint8_t{0}}) {
    const uint8_t* slot = InfoGlyphStore + static_cast<uint8_t>(code - 32) * 31;
    for (int b = 0; b < 31; ++b) EXPECT_EQ(slot[b], 0) << int{code} << " byte " << b;
  }
  EXPECT_EQ(InfoGlyphStore[63999], 0);
  EXPECT_EQ(InfoGlyphStore[64000], 0xCC);
}

TEST_F(InfoFontTest, AWordRollsInRowByRowAndAnUnknownCharacterIsABlackBlock) {
  // The background is 200 to 212, apart from glyph colours and from the black of an unknown
  // character.
  for (uint32_t n = 0; n < 64000; ++n) machine::PokeVideo(n, static_cast<uint8_t>(200 + n % 13));
  const Bytes before(machine.LinearMemory(), machine.LinearMemory() + 64000);
  // The literal is split because a hex escape takes every hex digit after it, and the letter a is
  // one.
  const std::string text =
      "\x9A"
      "a"
      "7\x01";
  const int x0 = 40, y0 = 100;
  const uint64_t start = machine.NowMs();
  machine.Run([&] { RollInWord(text, y0 * 320 + x0, InfoGlyphStore); });
  // Six glyph rows at 30 ms each, for the whole word and not per character.
  EXPECT_EQ(machine.NowMs() - start, 6u * 30);

  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      uint8_t expected = before[y * 320 + x];
      // Four characters are 20 pixels wide, and the band is seven rows high: the glyphs fill rows
      // 101 to 106, and row 100 ends up with what row 106 held before.
      if (x >= x0 && x < x0 + 20 && y >= y0 && y <= y0 + 6) {
        const int k = (x - x0) / 5, l = (x - x0) % 5, i = y - y0 - 1;
        const int position = GlyphPosition(static_cast<uint8_t>(text[k]));
        if (y == y0) {
          expected = before[(y0 + 6) * 320 + x];
        } else {
          expected = position ? SheetGlyphPixel(position, i, l) : 0;
        }
      }
      ASSERT_EQ(ScreenPixel(x, y), expected) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace info_test

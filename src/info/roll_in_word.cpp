/*
 * Scrolls a word into place directly in video memory, using the screen itself as the store for the
 * rows already shown. It blocks for 180 ms a word.
 */
#include "info/roll_in_word.h"

#include <vector>

#include "info/info_font.h"
#include "machine/clock.h"
#include "machine/vga.h"

namespace {

constexpr uint32_t kRow = 320;

}  // namespace

void RollInWord(std::string_view text, uint32_t position, const uint8_t* glyphs) {
  const auto width = static_cast<uint32_t>(kInfoGlyphWidth * text.size());
  std::vector<uint8_t> row(width);
  for (int i = 0; i < kInfoGlyphRows; ++i) {
    // Going from the top down reads each row before the next turn overwrites it; the reverse order
    // would smear the bottom row over the band.
    for (uint32_t j = 0; j < kInfoGlyphRows; ++j) {
      machine::PeekVideoBlock(position + (j + 1) * kRow, row.data(), width);
      machine::PokeVideoBlock(position + j * kRow, row.data(), width);
    }
    const uint32_t bottom = position + kInfoGlyphRows * kRow;
    for (size_t k = 0; k < text.size(); ++k) {
      const uint8_t* glyph_row =
          glyphs + InfoGlyphSlot(static_cast<uint8_t>(text[k])) + i * kInfoGlyphWidth;
      machine::PokeVideoBlock(bottom + static_cast<uint32_t>(kInfoGlyphWidth * k), glyph_row,
                              kInfoGlyphWidth);
    }
    machine::Delay(30);
  }
}

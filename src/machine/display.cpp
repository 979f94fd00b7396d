/*
 * Turns the adapter's state into an image of one DAC index per pixel, together with the DAC
 * entries to look them up in. The video mode sets the size and picks the renderer; 16-colour
 * graphics and text pass their colours through the attribute registers, while mode 13h bytes are
 * taken as they are. The adapter is only read, so rendering can be repeated at will.
 */
#include "machine/display.h"

#include "machine/text_font.h"
#include "machine/text_screen.h"
#include "machine/vga.h"
#include "machine/vga_state.h"

namespace machine {

namespace {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;
// Centres the glyph in its cell; the rows above and below it show paper.
constexpr int kGlyphTop = (kCellHeight - text_font::kGlyphRows) / 2;

// The DAC entry a 4-bit colour shows through the attribute controller.
uint8_t ThroughAttributes(const vga::State& adapter, uint8_t colour) {
  const auto& regs = adapter.attribute.registers;
  colour &= regs[0x12];  // colour plane enable
  uint8_t palette = regs[colour & 0x0F];
  uint8_t select = regs[0x14];
  uint8_t entry;
  // With palette value 0x07 and select 0x02 this branch gives entry 0x27; the other keeps six
  // palette bits and takes only bits 6 and 7 from select.
  if (regs[0x10] & 0x80) {  // P54S: colour select supplies bits 4 and 5 as well
    entry = static_cast<uint8_t>((palette & 0x0F) | (select & 0x0F) << 4);
  } else {
    entry = static_cast<uint8_t>((palette & 0x3F) | (select & 0x0C) << 4);
  }
  return entry;
}

void RenderLinear(const vga::State& adapter, DisplayImage& image) {
  for (uint32_t i = 0; i < vga::kLinearBytes; ++i) image.pixels[i] = adapter.linear[i];
}

void RenderPlanar(const vga::State& adapter, DisplayImage& image) {
  uint8_t entry_of[16];
  // The registers hold for the whole frame, so the 16 colours are translated once instead of at
  // every pixel.
  for (uint8_t colour = 0; colour < 16; ++colour) {
    entry_of[colour] = ThroughAttributes(adapter, colour);
  }
  for (uint32_t byte = 0; byte < vga::kPlaneBytes; ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      uint8_t colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        // Bit 7 is the leftmost pixel, and plane n supplies bit n of the colour: set in planes 0
        // and 2 only, a pixel has colour 5.
        colour |= ((adapter.planes[plane][byte] >> (7 - bit)) & 1) << plane;
      }
      image.pixels[byte * 8 + bit] = entry_of[colour];
    }
  }
}

void RenderText(const vga::State& adapter, DisplayImage& image) {
  const uint8_t ink = ThroughAttributes(adapter, 7);
  const uint8_t paper = ThroughAttributes(adapter, 0);
  for (int row = 0; row < text_screen::kRows; ++row) {
    for (int column = 0; column < text_screen::kColumns; ++column) {
      const uint8_t code = text_screen::CharacterAt(column, row);
      // Line-drawing characters repeat their eighth column in the ninth, so lines join up.
      const bool joins = code >= 0xC0 && code <= 0xDF;
      for (int y = 0; y < kCellHeight; ++y) {
        int glyph_row = y - kGlyphTop;
        uint8_t bits = (glyph_row >= 0 && glyph_row < text_font::kGlyphRows)
                           ? text_font::GlyphRow(code, glyph_row)
                           : 0;
        // Cells are 9 pixels wide, so row 1, column 2 starts at 16 * 720 + 18 = 11538.
        uint8_t* out = &image.pixels[static_cast<size_t>(row * kCellHeight + y) * image.width +
                                     column * kCellWidth];
        for (int x = 0; x < 8; ++x) out[x] = (bits >> (7 - x)) & 1 ? ink : paper;
        out[8] = joins && (bits & 1) ? ink : paper;
      }
    }
  }
}

}  // namespace

void RenderDisplay(DisplayImage& image) {
  const vga::State& adapter = vga::Adapter();
  switch (adapter.mode) {
    case kMode13h:
      image.width = 320, image.height = 200;
      break;
    case kMode12h:
      image.width = 640, image.height = 480;
      break;
    default:
      image.width = 720, image.height = 400;
      break;
  }
  // The renderers write by index without resizing, so the buffer must have its full size before
  // they run.
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  image.dac = adapter.dac.entries;
  if (!adapter.attribute.display_on) {
    // With the palette address source off the screen shows only the overscan colour.
    image.pixels.assign(image.pixels.size(), adapter.attribute.registers[0x11]);
  } else if (adapter.mode == kMode13h) {
    RenderLinear(adapter, image);
  } else if (adapter.mode == kMode12h) {
    RenderPlanar(adapter, image);
  } else {
    RenderText(adapter, image);
  }
  // The mask comes last because it applies to every index on its way to the DAC, the overscan
  // colour included.
  for (uint8_t& pixel : image.pixels) pixel &= adapter.dac.pixel_mask;
}

DisplayImage RenderDisplay() {
  DisplayImage image;
  RenderDisplay(image);
  return image;
}

// Lets a caller compare two counts and skip rendering when they are equal.
uint64_t DisplayChangeCount() {
  return vga::Adapter().change_count;
}

}  // namespace machine

/*
 * Turns what the adapter shows into 32-bit host pixels for any rectangle of the screen.
 * ConvertShownArea builds a table of 256 host colours from the DAC, then takes one of three paths:
 * one byte a pixel for mode 13h, four bit planes for mode 12h, or a full RenderDisplay for text
 * and a switched-off display. The two direct paths fold the DAC's pixel mask into a second table
 * before their loops, so that each pixel costs one lookup there.
 */
#include "backends/common/screen_pixels.h"

#include <algorithm>

#include "machine/vga.h"

namespace backends {

namespace {

// The DAC entry a 4-bit colour of mode 12h shows through the attribute controller.
uint8_t ThroughAttributes(const machine::vga::Attribute& attribute, uint8_t colour) {
  const auto& regs = attribute.registers;
  colour &= regs[0x12];  // colour plane enable
  const uint8_t palette = regs[colour & 0x0F];
  const uint8_t select = regs[0x14];
  // With palette 0x3A and select 0x05, the P54S branch gives 0x5A: the low four bits from the
  // palette, the rest from select. The other branch keeps six palette bits and takes only select's
  // bits 2 and 3, giving 0x7A.
  if (regs[0x10] & 0x80) {  // P54S: colour select supplies bits 4 and 5 as well
    return static_cast<uint8_t>((palette & 0x0F) | (select & 0x0F) << 4);
  }
  return static_cast<uint8_t>((palette & 0x3F) | (select & 0x0C) << 4);
}

// For each plane byte, its eight bits as eight bytes of 0 or 1, leftmost pixel first.
struct PlaneSpread {
  std::array<uint64_t, 256> bytes{};
  PlaneSpread() {
    for (int value = 0; value < 256; ++value) {
      for (int pixel = 0; pixel < 8; ++pixel) {
        // The leftmost pixel is a plane byte's top bit but lands in the lowest byte of the result:
        // 0x80 becomes 1, and 0x01 becomes 1 << 56.
        if (value >> (7 - pixel) & 1) bytes[value] |= uint64_t{1} << (8 * pixel);
      }
    }
  }
};

// The pitch counts bytes, not pixels, so the step to row y is made on a byte pointer.
uint32_t* Row(uint32_t* destination, int pitch, int y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(destination) +
                                     static_cast<size_t>(y) * pitch);
}

void ConvertLinear(const machine::vga::State& adapter, const std::array<uint32_t, 256>& colours,
                   machine::ScreenRect area, uint32_t* destination, int pitch) {
  std::array<uint32_t, 256> masked;
  for (int entry = 0; entry < 256; ++entry) masked[entry] = colours[entry & adapter.dac.pixel_mask];
  for (int y = 0; y < area.height; ++y) {
    const uint8_t* source = adapter.linear.data() + static_cast<size_t>(area.y + y) * 320 + area.x;
    uint32_t* row = Row(destination, pitch, y);
    for (int x = 0; x < area.width; ++x) row[x] = masked[source[x]];
  }
}

void ConvertPlanar(const machine::vga::State& adapter, const std::array<uint32_t, 256>& colours,
                   machine::ScreenRect area, uint32_t* destination, int pitch) {
  // Built once, on the first planar conversion.
  static const PlaneSpread spread;
  uint32_t shown[16];
  for (uint8_t colour = 0; colour < 16; ++colour) {
    shown[colour] = colours[ThroughAttributes(adapter.attribute, colour) & adapter.dac.pixel_mask];
  }
  const auto& planes = adapter.planes;
  const int first_byte = area.x / 8;
  const int end_byte = (area.x + area.width + 7) / 8;
  for (int y = 0; y < area.height; ++y) {
    // With area.x = 10, row[10] is the first pixel of the destination's row.
    uint32_t* row = Row(destination, pitch, y) - area.x;  // indexed by screen column
    for (int column = first_byte; column < end_byte; ++column) {
      const size_t at = static_cast<size_t>(area.y + y) * 80 + column;
      // Each spread byte is 0 or 1, so shifting by up to 3 stays within its byte. Byte i then
      // holds pixel i's 4-bit colour, plane 0 giving the lowest bit.
      const uint64_t pixels = spread.bytes[planes[0][at]] | spread.bytes[planes[1][at]] << 1 |
                              spread.bytes[planes[2][at]] << 2 | spread.bytes[planes[3][at]] << 3;
      // The area may begin or end inside a byte. For x = 10 and width 3, only column 1 is read,
      // with first = 2 and end = 5: screen columns 10 to 12.
      const int first = std::max(column * 8, area.x) - column * 8;
      const int end = std::min(column * 8 + 8, area.x + area.width) - column * 8;
      for (int i = first; i < end; ++i) row[column * 8 + i] = shown[pixels >> (8 * i) & 0x0F];
    }
  }
}

}  // namespace

std::array<uint32_t, 256> HostColours(const std::array<uint8_t, 768>& dac, PixelOrder order) {
  std::array<uint32_t, 256> colours{};
  auto level = [](uint8_t six_bits) {
    // Adding 31, half the divisor, rounds to nearest: level 32 gives 8191 / 63 = 130, and 63 gives
    // 255.
    return static_cast<uint32_t>(((six_bits & 63) * 255 + 31) / 63);
  };
  const int first = order == PixelOrder::kArgbWord ? 16 : 0;  // where red goes
  for (int entry = 0; entry < 256; ++entry) {
    colours[entry] = 0xFF000000u | level(dac[entry * 3]) << first | level(dac[entry * 3 + 1]) << 8 |
                     level(dac[entry * 3 + 2]) << (16 - first);
  }
  return colours;
}

void ConvertImage(const machine::DisplayImage& image, const std::array<uint32_t, 256>& colours,
                  uint8_t* destination, int pitch) {
  // The image's rows are packed without padding; only the destination has a pitch.
  const uint8_t* source = image.pixels.data();
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(destination + static_cast<size_t>(y) * pitch);
    for (int x = 0; x < image.width; ++x) row[x] = colours[source[x]];
    source += image.width;
  }
}

machine::ScreenRect WholeScreen(const machine::vga::State& adapter) {
  if (adapter.mode == machine::kMode13h) return {0, 0, 320, 200};
  if (adapter.mode == machine::kMode12h) return {0, 0, 640, 480};
  return {0, 0, 720, 400};
}

void ConvertShownArea(const machine::vga::State& adapter, machine::ScreenRect area,
                      PixelOrder order, machine::DisplayImage& scratch, uint32_t* destination,
                      int pitch) {
  const std::array<uint32_t, 256> colours = HostColours(adapter.dac.entries, order);
  if (adapter.attribute.display_on && adapter.mode == machine::kMode13h) {
    ConvertLinear(adapter, colours, area, destination, pitch);
  } else if (adapter.attribute.display_on && adapter.mode == machine::kMode12h) {
    ConvertPlanar(adapter, colours, area, destination, pitch);
  } else {
    // The whole screen is rendered even for a small area, so the area's offset is applied when
    // reading scratch.
    machine::RenderDisplay(scratch);
    for (int y = 0; y < area.height; ++y) {
      const uint8_t* source =
          scratch.pixels.data() + static_cast<size_t>(area.y + y) * scratch.width + area.x;
      uint32_t* row = Row(destination, pitch, y);
      for (int x = 0; x < area.width; ++x) row[x] = colours[source[x]];
    }
  }
}

}  // namespace backends

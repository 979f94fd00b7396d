/*
 * Turns the adapter's screen into rows of 32-bit host pixels. ConvertShownScreen rebuilds the
 * colour table from the DAC on each call and then picks a path: with the display on, modes 13h and
 * 12h are read straight from adapter memory, and the rest is rendered into the caller's scratch
 * image and converted from there. Each path writes the mode's full size, so the destination needs
 * room for pitch bytes times that height.
 */
#include "backends/window/frame_colours.h"

#include "machine/vga.h"

namespace window {

namespace {

// The DAC entry a 4-bit colour of mode 12h shows through the attribute controller.
uint8_t ThroughAttributes(const machine::vga::Attribute& attribute, uint8_t colour) {
  const auto& regs = attribute.registers;
  colour &= regs[0x12];  // colour plane enable
  const uint8_t palette = regs[colour & 0x0F];
  const uint8_t select = regs[0x14];
  if (regs[0x10] & 0x80) {  // P54S: colour select supplies bits 4 and 5 as well
    // With palette 0x14 and select 0x05 the result is 0x04 | 0x50 = 0x54.
    return static_cast<uint8_t>((palette & 0x0F) | (select & 0x0F) << 4);
  }
  // Here select gives bits 6 and 7 only: palette 0x14 with select 0x04 makes 0x14 | 0x40 = 0x54.
  return static_cast<uint8_t>((palette & 0x3F) | (select & 0x0C) << 4);
}

// For each plane byte, its eight bits as eight bytes of 0 or 1, leftmost pixel first.
struct PlaneSpread {
  std::array<uint64_t, 256> bytes{};
  PlaneSpread() {
    for (int value = 0; value < 256; ++value) {
      for (int pixel = 0; pixel < 8; ++pixel) {
        // Pixel 0 is bit 7 and goes to the lowest byte, so 0x81 becomes 0x0100000000000001.
        if (value >> (7 - pixel) & 1) bytes[value] |= uint64_t{1} << (8 * pixel);
      }
    }
  }
};

void ConvertLinear(const machine::vga::State& adapter, const std::array<uint32_t, 256>& colours,
                   uint8_t* destination, int pitch) {
  std::array<uint32_t, 256> masked;
  // Folding the pixel mask into the table leaves one lookup per pixel. With a mask of 0x0F, entry
  // 0x23 shows colour 0x03.
  for (int entry = 0; entry < 256; ++entry) masked[entry] = colours[entry & adapter.dac.pixel_mask];
  const uint8_t* source = adapter.linear.data();
  for (int y = 0; y < 200; ++y, source += 320) {
    auto* row = reinterpret_cast<uint32_t*>(destination + static_cast<size_t>(y) * pitch);
    for (int x = 0; x < 320; ++x) row[x] = masked[source[x]];
  }
}

void ConvertPlanar(const machine::vga::State& adapter, const std::array<uint32_t, 256>& colours,
                   uint8_t* destination, int pitch) {
  static const PlaneSpread spread;
  uint32_t shown[16];
  for (uint8_t colour = 0; colour < 16; ++colour) {
    shown[colour] = colours[ThroughAttributes(adapter.attribute, colour) & adapter.dac.pixel_mask];
  }
  const auto& planes = adapter.planes;
  for (int y = 0; y < 480; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(destination + static_cast<size_t>(y) * pitch);
    for (int column = 0; column < 80; ++column) {
      const size_t at = static_cast<size_t>(y) * 80 + column;
      // Each spread byte is 0 or 1, so a shift by the plane number stays inside its byte and the
      // four planes join into eight colour numbers of 0 to 15. If planes 0 and 2 hold 0x80 and the
      // others 0, the lowest byte is 1 | 4 = 5, the leftmost pixel.
      const uint64_t pixels = spread.bytes[planes[0][at]] | spread.bytes[planes[1][at]] << 1 |
                              spread.bytes[planes[2][at]] << 2 | spread.bytes[planes[3][at]] << 3;
      for (int i = 0; i < 8; ++i) row[column * 8 + i] = shown[pixels >> (8 * i) & 0x0F];
    }
  }
}

}  // namespace

std::array<uint32_t, 256> HostColours(const std::array<uint8_t, 768>& dac) {
  std::array<uint32_t, 256> colours{};
  auto level = [](uint8_t six_bits) {
    // Adding 31, half the divisor, rounds to nearest: 32 gives 8191 / 63 = 130, and 63 gives 255.
    return static_cast<uint32_t>(((six_bits & 63) * 255 + 31) / 63);
  };
  for (int entry = 0; entry < 256; ++entry) {
    colours[entry] = 0xFF000000u | level(dac[entry * 3]) << 16 | level(dac[entry * 3 + 1]) << 8 |
                     level(dac[entry * 3 + 2]);
  }
  return colours;
}

void ConvertToHost(const machine::DisplayImage& image, const std::array<uint32_t, 256>& colours,
                   uint8_t* destination, int pitch) {
  const uint8_t* source = image.pixels.data();
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(destination + static_cast<size_t>(y) * pitch);
    for (int x = 0; x < image.width; ++x) row[x] = colours[source[x]];
    // Image rows are packed without padding, while destination rows step by the pitch.
    source += image.width;
  }
}

void ConvertShownScreen(const machine::vga::State& adapter, machine::DisplayImage& scratch,
                        uint8_t* destination, int pitch) {
  const std::array<uint32_t, 256> colours = HostColours(adapter.dac.entries);
  if (adapter.attribute.display_on && adapter.mode == machine::kMode13h) {
    ConvertLinear(adapter, colours, destination, pitch);
  } else if (adapter.attribute.display_on && adapter.mode == machine::kMode12h) {
    ConvertPlanar(adapter, colours, destination, pitch);
  } else {
    machine::RenderDisplay(scratch);
    ConvertToHost(scratch, colours, destination, pitch);
  }
}

}  // namespace window

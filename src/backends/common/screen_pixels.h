// The screen as true-colour pixels for a backend that shows it: the DAC's colours in the host's
// byte order, and any rectangle of what the display shows converted straight from video memory.
// One converter for the window and the browser.
#pragma once
#include <array>
#include <cstdint>

#include "machine/display.h"
#include "machine/vga_state.h"

namespace backends {

// How a 32-bit pixel holds its colour: 0xAARRGGBB (SDL's ARGB8888 and RGB888), or the bytes
// red, green, blue, alpha in memory (a canvas's ImageData).
enum class PixelOrder { kArgbWord, kRgbaBytes };

// The DAC's 6-bit levels on the 8-bit scale (v * 255 / 63, rounded, as in screenshots), alpha full.
std::array<uint32_t, 256> HostColours(const std::array<uint8_t, 768>& dac, PixelOrder order);

// Every pixel of an image through the colours into rows of `pitch` bytes.
void ConvertImage(const machine::DisplayImage& image, const std::array<uint32_t, 256>& colours,
                  uint8_t* destination, int pitch);

// The mode's screen size: 320x200, 640x480, or 720x400 for text.
machine::ScreenRect WholeScreen(const machine::vga::State& adapter);

// The rectangle `area` of what the display shows now (the same pixels as RenderDisplay through
// HostColours), written to destination, which is the rectangle's top-left, rows `pitch` bytes
// apart. Modes 13h and 12h go straight from video memory; the rest goes through RenderDisplay
// into `scratch`. The area must lie inside the screen.
void ConvertShownArea(const machine::vga::State& adapter, machine::ScreenRect area,
                      PixelOrder order, machine::DisplayImage& scratch, uint32_t* destination,
                      int pitch);

}  // namespace backends

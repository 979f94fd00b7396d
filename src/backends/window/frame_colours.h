// The screen's DAC entry numbers as the host's true-colour pixels.
#pragma once
#include <array>
#include <cstdint>

#include "machine/display.h"
#include "machine/vga_state.h"

namespace window {

// The DAC's 6-bit levels on the host's 8-bit scale (v * 255 / 63, rounded, as in screenshots),
// as 0xAARRGGBB with full alpha.
std::array<uint32_t, 256> HostColours(const std::array<uint8_t, 768>& dac);

// Every pixel of the image through the colours into rows of `pitch` bytes.
void ConvertToHost(const machine::DisplayImage& image, const std::array<uint32_t, 256>& colours,
                   uint8_t* destination, int pitch);

// What the display shows now, in host colours, at the mode's own size (the same pixels as
// RenderDisplay through HostColours). Modes 13h and 12h go straight from video memory, once a
// frame matters; the rest goes through RenderDisplay into `scratch`.
void ConvertShownScreen(const machine::vga::State& adapter, machine::DisplayImage& scratch,
                        uint8_t* destination, int pitch);

}  // namespace window

// The small services of the 320x200 screens: picture pixels, retrace wait, block copy, palette.
#pragma once
#include <cstdint>
#include <string_view>

constexpr uint32_t kScreenWidth = 320;
constexpr uint32_t kScreenPixels = 64000;
constexpr uint32_t kS13PixelOffset = 1000;
constexpr uint32_t kPaletteBytes = 768;

// A Palette: 256 entries of red, green, blue on the adapter's 6-bit scale.
using Palette = uint8_t[kPaletteBytes];

// Reads the file's first 1000 bytes into destination, then the next count bytes over them from
// destination's start. destination must hold at least 1000 and at least count bytes.
void LoadS13Pixels(std::string_view path, uint8_t* destination, uint16_t count);

// Returns at the end of the current vertical retrace, or of the next one outside a retrace.
void WaitRetraceEnd();

// count / 4 units of four bytes, in ascending order; the last count mod 4 bytes are not copied.
void CopyLongs(const uint8_t* source, uint8_t* destination, uint16_t count);
// The same with the mode-13h frame buffer, at a byte offset, as the destination.
void CopyLongsToScreen(const uint8_t* source, uint32_t screen_offset, uint16_t count);

// Loads all 256 entries into the DAC, writing the entry number before each entry.
void SetPalette(const uint8_t* palette);

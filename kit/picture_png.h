// Pictures of an issue to and from PNG images: S13 and BCL with 256 colours, the planar
// picture with 16; palettes scaled between the adapter's 6-bit levels and PNG's 8-bit ones.
#pragma once
#include <string>

#include "kit/formats.h"
#include "kit/png_files.h"

namespace kit {

enum class PictureKind { kS13, kBcl, kPlanar };

// 8-bit levels to the adapter's 6 bits: v * 63 / 255, rounded.
constexpr uint8_t Level8To6(uint8_t v) {
  return static_cast<uint8_t>((v * 63 + 127) / 255);
}

// "s13", "bcl" or "new"; false for anything else.
bool PictureKindFromName(const std::string& name, PictureKind& kind);
const char* PictureKindName(PictureKind kind);
// By the file's extension, and by its content when the extension says nothing.
bool GuessPictureKind(const std::string& path, std::span<const uint8_t> bytes, PictureKind& kind,
                      std::string& error);

bool PictureToImage(PictureKind kind, std::span<const uint8_t> bytes, IndexedImage& image,
                    std::string& error);
// An indexed PNG is taken as it is; a true-colour one is reduced to the picture's colours.
bool ImageToPicture(PictureKind kind, const PngImage& png, bool dither, Bytes& out,
                    std::string& error);

// The reader font as a 128x192 image: a 16x16 grid of 8x12 glyphs, glyph c at column c mod 16,
// row c div 16; colour 0 black, 1 white ink.
IndexedImage FontToImage(const ReaderFont& font);
// A pixel brighter than mid-grey is ink.
bool ImageToFont(const PngImage& png, ReaderFont& font, std::string& error);

}  // namespace kit

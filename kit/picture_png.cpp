/*
 * Converts encoded pictures of three kinds, and fonts, to images of pixels with a palette and
 * back. A PictureKind, taken from a name or guessed from the file, selects the decoder one way and
 * the size limits, colour count and encoder the other way. Palettes are widened from 6-bit to
 * 8-bit levels on the way out and narrowed on the way in. Functions that can fail return false,
 * and apart from PictureKindFromName they leave a message in error.
 */
#include "kit/picture_png.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "kit/quantize.h"

namespace kit {

namespace {

// Both ends of a range are allowed; colours is a count, so the highest pixel value is one less.
struct Limits {
  int min_width, max_width, min_height, max_height, colours;
};

Limits LimitsOf(PictureKind kind) {
  switch (kind) {
    case PictureKind::kS13:
      return {320, 320, 200, 200, 256};
    case PictureKind::kPlanar:
      return {640, 640, 480, 480, 16};
    case PictureKind::kBcl:
      return {1, 320, 1, 200, 256};
  }
  // For a value outside the enum the limits are all zero, which no image with pixels can meet.
  return {};
}

std::string SizeText(int w, int h) {
  return std::to_string(w) + "x" + std::to_string(h);
}

std::vector<uint8_t> PaletteTo8(std::span<const uint8_t> palette6) {
  std::vector<uint8_t> out;
  for (uint8_t v : palette6) out.push_back(Level6To8(v));
  return out;
}

// A palette shorter than N is filled up with zeros, which is black, and a longer one is cut off at
// N.
template <size_t N>
void PaletteTo6(const std::vector<uint8_t>& palette8, std::array<uint8_t, N>& palette6) {
  palette6.fill(0);
  for (size_t i = 0; i < std::min(N, palette8.size()); ++i) palette6[i] = Level8To6(palette8[i]);
}

}  // namespace

// Matches lower case only, so GuessPictureKind lowers the extension first. On false, kind keeps
// its value.
bool PictureKindFromName(const std::string& name, PictureKind& kind) {
  if (name == "s13")
    kind = PictureKind::kS13;
  else if (name == "bcl")
    kind = PictureKind::kBcl;
  else if (name == "new")
    kind = PictureKind::kPlanar;
  else
    return false;
  return true;
}

const char* PictureKindName(PictureKind kind) {
  switch (kind) {
    case PictureKind::kS13:
      return "S13 picture";
    case PictureKind::kBcl:
      return "BCL picture";
    case PictureKind::kPlanar:
      return "planar picture";
  }
  return "";
}

bool GuessPictureKind(const std::string& path, std::span<const uint8_t> bytes, PictureKind& kind,
                      std::string& error) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  // A known extension decides without a look at the bytes; substr drops its leading dot.
  if (!extension.empty() && PictureKindFromName(extension.substr(1), kind)) return true;
  // This exact size must be tested before the 65000 minimum below, which it would satisfy as well.
  if (bytes.size() == 153648) {
    kind = PictureKind::kPlanar;
    return true;
  }
  if (bytes.size() >= 778) {
    // Width and height are stored less one, high byte first: 01 3F is 319 and gives 320, 00 C7 is
    // 199 and gives 200. Such a file must then have 778 + 64000 = 64778 bytes.
    const size_t w = (bytes[4] << 8 | bytes[5]) + 1, h = (bytes[6] << 8 | bytes[7]) + 1;
    if (bytes.size() == 778 + w * h) {
      kind = PictureKind::kBcl;
      return true;
    }
  }
  // The loosest test comes last, because any large file passes it.
  if (bytes.size() >= 65000) {
    kind = PictureKind::kS13;
    return true;
  }
  error = "not a picture this tool knows; name it .s13, .bcl or .new";
  return false;
}

bool PictureToImage(PictureKind kind, std::span<const uint8_t> bytes, IndexedImage& image,
                    std::string& error) {
  switch (kind) {
    case PictureKind::kS13: {
      S13Picture picture;
      if (!DecodeS13(bytes, picture, error)) return false;
      image = {320, 200, std::move(picture.pixels), PaletteTo8(picture.palette)};
      return true;
    }
    case PictureKind::kPlanar: {
      PlanarPicture picture;
      if (!DecodePlanar(bytes, picture, error)) return false;
      image = {640, 480, std::move(picture.pixels), PaletteTo8(picture.palette)};
      return true;
    }
    case PictureKind::kBcl: {
      BclPicture picture;
      if (!DecodeBcl(bytes, picture, error)) return false;
      image = {picture.width, picture.height, std::move(picture.pixels),
               PaletteTo8(picture.palette)};
      return true;
    }
  }
  return false;
}

bool ImageToPicture(PictureKind kind, const PngImage& png, bool dither, Bytes& out,
                    std::string& error) {
  const Limits limits = LimitsOf(kind);
  // Size is checked before any colour work, and it also keeps the BCL dimensions within the 16-bit
  // fields filled below.
  if (png.width < limits.min_width || png.width > limits.max_width ||
      png.height < limits.min_height || png.height > limits.max_height) {
    const std::string wanted = limits.min_width == limits.max_width
                                   ? "exactly " + SizeText(limits.max_width, limits.max_height)
                                   : SizeText(limits.min_width, limits.min_height) + " to " +
                                         SizeText(limits.max_width, limits.max_height);
    error = "the image is " + SizeText(png.width, png.height) + " pixels, " +
            PictureKindName(kind) + "s are " + wanted;
    return false;
  }
  IndexedImage image;
  // An indexed PNG keeps its pixel values and palette order, so colour numbers survive, and dither
  // has no effect. A true-colour image is reduced to the kind's colour count instead.
  if (png.indexed) {
    image = {png.width, png.height, png.pixels, png.palette_rgb};
    for (size_t i = 0; i < image.pixels.size(); ++i) {
      // Pixels are bytes, so this can fail only for the 16 colours of a planar picture. In a 640
      // wide image, i = 1300 is reported as pixel (20, 2).
      if (image.pixels[i] >= limits.colours) {
        error = "pixel (" + std::to_string(i % png.width) + ", " + std::to_string(i / png.width) +
                ") has colour " + std::to_string(image.pixels[i]) + ", " + PictureKindName(kind) +
                "s have " + std::to_string(limits.colours) + " colours (0 to " +
                std::to_string(limits.colours - 1) +
                "); reduce the image's palette or give a true-colour PNG";
        return false;
      }
    }
  } else if (!QuantizeRgba(png.width, png.height, png.rgba, limits.colours, dither, image, error)) {
    return false;
  }
  switch (kind) {
    case PictureKind::kS13: {
      S13Picture picture;
      PaletteTo6(image.palette_rgb, picture.palette);
      picture.pixels = std::move(image.pixels);
      out = EncodeS13(picture);
      return true;
    }
    case PictureKind::kPlanar: {
      PlanarPicture picture;
      PaletteTo6(image.palette_rgb, picture.palette);
      picture.pixels = std::move(image.pixels);
      out = EncodePlanar(picture);
      return true;
    }
    case PictureKind::kBcl: {
      BclPicture picture;
      PaletteTo6(image.palette_rgb, picture.palette);
      picture.width = static_cast<uint16_t>(image.width);
      picture.height = static_cast<uint16_t>(image.height);
      picture.pixels = std::move(image.pixels);
      out = EncodeBcl(picture);
      return true;
    }
  }
  return false;
}

// Lays the 256 glyphs out in 16 columns and 16 rows of 8x12 cells, colour 1 (white) on colour 0
// (black). Glyph 65 takes bytes 780 to 791 and lands in column 1, row 4, with its top left pixel
// at (8, 48).
IndexedImage FontToImage(const ReaderFont& font) {
  IndexedImage image{128, 192, std::vector<uint8_t>(128 * 192, 0), {0, 0, 0, 255, 255, 255}};
  for (int c = 0; c < 256; ++c) {
    for (int row = 0; row < 12; ++row) {
      const uint8_t bits = font.glyphs[12 * c + row];
      for (int bit = 0; bit < 8; ++bit) {
        const int x = c % 16 * 8 + bit, y = c / 16 * 12 + row;
        // The highest bit is the leftmost pixel; ImageToFont sets bits in the same order.
        image.pixels[y * 128 + x] = (bits >> (7 - bit)) & 1;
      }
    }
  }
  return image;
}

bool ImageToFont(const PngImage& png, ReaderFont& font, std::string& error) {
  if (png.width != 128 || png.height != 192) {
    error = "the image is " + SizeText(png.width, png.height) +
            " pixels, a font image is 128x192 (16x16 glyphs of 8x12)";
    return false;
  }
  // Decides whether a pixel belongs to the glyph, by brightness, so indexed and true-colour images
  // of any colours can be used.
  auto ink = [&](int x, int y) {
    const size_t i = static_cast<size_t>(y) * 128 + x;
    int r = 0, g = 0, b = 0;
    if (png.indexed) {
      const size_t entry = png.pixels[i];
      // A pixel whose entry lies beyond the palette counts as background, which also avoids
      // reading past its end.
      if (3 * entry + 2 >= png.palette_rgb.size()) return false;
      r = png.palette_rgb[3 * entry], g = png.palette_rgb[3 * entry + 1],
      b = png.palette_rgb[3 * entry + 2];
    } else {
      // Pixels less than about half opaque are background, whatever their colour.
      if (png.rgba[4 * i + 3] < 128) return false;
      r = png.rgba[4 * i], g = png.rgba[4 * i + 1], b = png.rgba[4 * i + 2];
    }
    // The weights add up to 1000, so the threshold is a brightness of 128 without any division.
    // Pure green gives 149685 and is ink; pure red gives 76245 and is not.
    return 299 * r + 587 * g + 114 * b >= 128 * 1000;
  };
  font = ReaderFont{};
  for (int c = 0; c < 256; ++c) {
    for (int row = 0; row < 12; ++row) {
      uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (ink(c % 16 * 8 + bit, c / 16 * 12 + row)) bits |= 0x80 >> bit;
      }
      font.glyphs[12 * c + row] = bits;
    }
  }
  return true;
}

}  // namespace kit

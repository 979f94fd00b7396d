// Pictures and the font to and from PNG: palettes scaled between 6 and 8 bits, indexed PNGs
// taken as they are, true-colour ones reduced, and wrong sizes or colours refused.
#include <gtest/gtest.h>

#include "kit/picture_png.h"
#include "support/temp_dir.h"

namespace kit {
namespace {

// The checks are EXPECT because ASSERT cannot be used in a function that returns a value. After a
// failure the caller still gets a PngImage and goes on, so its own checks may fail as well.
PngImage ThroughPng(const IndexedImage& image) {
  Bytes bytes;
  std::string error;
  EXPECT_TRUE(EncodeIndexedPng(image, bytes, error)) << error;
  PngImage png;
  EXPECT_TRUE(DecodePng(bytes, png, error)) << error;
  return png;
}

// The scale is 255 / 63, to the nearest level: 32 gives 129.5 and becomes 130. Multiplying by 4
// would give 128, and 63 would stop at 252 instead of full brightness. Palettes survive the trip
// through PNG only because all 64 levels come back.
TEST(PngConversion, LevelsScaleBothWaysWithoutLoss) {
  EXPECT_EQ(Level6To8(0), 0);
  EXPECT_EQ(Level6To8(1), 4);
  EXPECT_EQ(Level6To8(32), 130);
  EXPECT_EQ(Level6To8(63), 255);
  for (int v = 0; v < 64; ++v) EXPECT_EQ(Level8To6(Level6To8(static_cast<uint8_t>(v))), v);
}

// A picture written as PNG and read back is the same file, apart from the bytes the program
// never reads (the S13's unread block, which from-png leaves zero).
TEST(PngConversion, PicturesComeBackFromTheirPng) {
  S13Picture s13;
  // Palette values have to stay within 0 to 63, since larger ones could not come back from 8 bits.
  for (size_t i = 0; i < s13.palette.size(); ++i) s13.palette[i] = static_cast<uint8_t>(i % 64);
  s13.pixels.resize(64000);
  // As 7 is odd, the low byte of i * 7 runs through all 256 colour numbers.
  for (size_t i = 0; i < s13.pixels.size(); ++i) s13.pixels[i] = static_cast<uint8_t>(i * 7);
  PlanarPicture planar;
  for (size_t i = 0; i < planar.palette.size(); ++i)
    planar.palette[i] = static_cast<uint8_t>(63 - i);
  planar.pixels.resize(640 * 480);
  // Four planes hold four bits a pixel, so the colours stop at 15.
  for (size_t i = 0; i < planar.pixels.size(); ++i) planar.pixels[i] = static_cast<uint8_t>(i % 16);
  BclPicture bcl;
  bcl.width = 3, bcl.height = 2;
  bcl.palette[5] = 40;
  // Both ends of the colour range are used, so a PNG step that renumbered or dropped colours would
  // change the file.
  bcl.pixels = {0, 1, 2, 253, 254, 255};
  const std::pair<PictureKind, Bytes> cases[] = {{PictureKind::kS13, EncodeS13(s13)},
                                                 {PictureKind::kPlanar, EncodePlanar(planar)},
                                                 {PictureKind::kBcl, EncodeBcl(bcl)}};
  for (const auto& [kind, file] : cases) {
    IndexedImage image;
    std::string error;
    ASSERT_TRUE(PictureToImage(kind, file, image, error)) << error;
    Bytes back;
    // The comparison is on whole files, so colour numbers must keep their places in the palette;
    // looking the same is not enough.
    ASSERT_TRUE(ImageToPicture(kind, ThroughPng(image), false, back, error)) << error;
    EXPECT_EQ(back, file) << PictureKindName(kind);
  }
}

TEST(PngConversion, WrongSizesAndTooManyColoursAreRefused) {
  // Sizes just past the limits: one column too few for the exact S13 size, and one too many for
  // BCL.
  IndexedImage small{319, 200, std::vector<uint8_t>(319 * 200, 0), std::vector<uint8_t>(768, 0)};
  IndexedImage wide{321, 1, std::vector<uint8_t>(321, 0), std::vector<uint8_t>(768, 0)};
  IndexedImage colourful{640, 480, std::vector<uint8_t>(640 * 480, 0),
                         std::vector<uint8_t>(768, 0)};
  // Pixel (5, 2) gets 16, the first number that four planes cannot hold. The size is right, so
  // only the colour can cause the refusal.
  colourful.pixels[640 * 2 + 5] = 16;
  const struct {
    PictureKind kind;
    IndexedImage image;
    const char* message;
  } cases[] = {
      {PictureKind::kS13, small, "319x200 pixels, S13 pictures are exactly 320x200"},
      {PictureKind::kBcl, wide, "321x1 pixels, BCL pictures are 1x1 to 320x200"},
      {PictureKind::kPlanar, colourful,
       "pixel (5, 2) has colour 16, planar pictures have 16 colours"},
  };
  for (const auto& c : cases) {
    Bytes out;
    std::string error;
    EXPECT_FALSE(ImageToPicture(c.kind, ThroughPng(c.image), false, out, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// With no more colours than the format holds, reduction finds them exactly.
TEST(PngConversion, TrueColourImagesAreReducedToThePalette) {
  PngImage png;
  png.width = 640, png.height = 480;
  png.rgba.resize(640 * 480 * 4);
  for (size_t i = 0; i < 640 * 480; ++i) {
    const bool red = (i % 640) < 320;
    // Four bytes a pixel; green keeps the 0 from resize, and alpha is opaque. The picture is red
    // on the left half and blue on the right.
    png.rgba[4 * i] = red ? 252 : 0;
    png.rgba[4 * i + 2] = red ? 0 : 252;
    png.rgba[4 * i + 3] = 255;
  }
  Bytes out;
  std::string error;
  ASSERT_TRUE(ImageToPicture(PictureKind::kPlanar, png, true, out, error)) << error;
  PlanarPicture planar;
  ASSERT_TRUE(DecodePlanar(out, planar, error));
  // Reduction may put the two colours at any palette position, so the numbers are read from the
  // pixels and then used to look up the palette.
  const uint8_t left = planar.pixels[0], right = planar.pixels[639];
  // 252 * 63 / 255 is 62.3, so 62 in 6 bits.
  EXPECT_EQ(planar.palette[3 * left], 62);
  EXPECT_EQ(planar.palette[3 * left + 2], 0);
  EXPECT_EQ(planar.palette[3 * right + 2], 62);
  // Columns 319 and 320 of the last row lie on either side of the colour border.
  EXPECT_EQ(planar.pixels[479 * 640 + 319], left);
  EXPECT_EQ(planar.pixels[479 * 640 + 320], right);
}

TEST(PngConversion, FontGridRoundTripsThroughPng) {
  ReaderFont font;
  for (size_t i = 0; i < font.glyphs.size(); ++i) font.glyphs[i] = static_cast<uint8_t>(i * 37);
  const IndexedImage image = FontToImage(font);
  // Glyph 'A' (65) sits at column 1, row 4 of the grid; its top row is byte 780.
  const int x = 65 % 16 * 8, y = 65 / 16 * 12;
  // Glyph 65 starts at pixel (8, 48) and at byte 65 * 12 = 780. The highest bit of a row byte is
  // its leftmost pixel, drawn as colour 0 or 1.
  EXPECT_EQ(image.pixels[y * 128 + x], font.glyphs[780] >> 7);
  ReaderFont back;
  std::string error;
  ASSERT_TRUE(ImageToFont(ThroughPng(image), back, error)) << error;
  EXPECT_EQ(back.glyphs, font.glyphs);
  PngImage wrong;
  // One row short of 16 * 12 = 192. No pixels are supplied, so the size has to be checked before
  // they are read.
  wrong.width = 128, wrong.height = 191;
  EXPECT_FALSE(ImageToFont(wrong, back, error));
  EXPECT_NE(error.find("128x191"), std::string::npos);
}

TEST(PngConversion, NotAPngIsRefused) {
  PngImage png;
  std::string error;
  const Bytes text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
  EXPECT_FALSE(DecodePng(text, png, error));
  EXPECT_EQ(error, "not a PNG file");
  Bytes cut;
  IndexedImage image{4, 4, std::vector<uint8_t>(16, 1), {0, 0, 0, 9, 9, 9}};
  ASSERT_TRUE(EncodeIndexedPng(image, cut, error));
  // Half the file still holds the PNG signature, so the error must be about broken contents and
  // not about the file type.
  cut.resize(cut.size() / 2);
  EXPECT_FALSE(DecodePng(cut, png, error));
  EXPECT_NE(error.find("broken PNG"), std::string::npos) << error;
}

}  // namespace
}  // namespace kit

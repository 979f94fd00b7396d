// S13, planar and BCL pictures and the reader font: byte-exact round trips, the layouts that
// the engine reads, and clear refusals of files too short for their format.
#include <gtest/gtest.h>

#include <random>

#include "kit/formats.h"

namespace kit {
namespace {

Bytes RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

Bytes BclBytes(int width, int height, size_t extra, unsigned seed) {
  Bytes bytes = RandomBytes(778 + size_t(width) * height + extra, seed);
  bytes[4] = static_cast<uint8_t>((width - 1) >> 8);
  bytes[5] = static_cast<uint8_t>((width - 1) & 255);
  bytes[6] = static_cast<uint8_t>((height - 1) >> 8);
  bytes[7] = static_cast<uint8_t>((height - 1) & 255);
  return bytes;
}

// Every file a decoder accepts comes back from the encoder byte for byte, trailing bytes too.
TEST(PictureCodecs, DecodeThenEncodeGivesTheSameBytes) {
  std::string error;
  for (size_t extra : {size_t{0}, size_t{1}, size_t{77}}) {
    const Bytes s13 = RandomBytes(65000 + extra, 1);
    S13Picture s13_picture;
    ASSERT_TRUE(DecodeS13(s13, s13_picture, error)) << error;
    EXPECT_EQ(EncodeS13(s13_picture), s13);

    const Bytes planar = RandomBytes(153648 + extra, 2);
    PlanarPicture planar_picture;
    ASSERT_TRUE(DecodePlanar(planar, planar_picture, error)) << error;
    EXPECT_EQ(EncodePlanar(planar_picture), planar);

    const Bytes bcl = BclBytes(201, 7, extra, 3);
    BclPicture bcl_picture;
    ASSERT_TRUE(DecodeBcl(bcl, bcl_picture, error)) << error;
    EXPECT_EQ(EncodeBcl(bcl_picture), bcl);

    const Bytes font = RandomBytes(3072 + extra, 4);
    ReaderFont reader_font;
    ASSERT_TRUE(DecodeReaderFont(font, reader_font, error)) << error;
    EXPECT_EQ(EncodeReaderFont(reader_font), font);
  }
}

TEST(PictureCodecs, S13KeepsPaletteUnreadBytesAndPixelsApart) {
  Bytes bytes(65000, 0);
  bytes[0] = 63;                      // red of entry 0
  bytes[767] = 9;                     // blue of entry 255
  bytes[768] = 0xAA;                  // first unread byte
  bytes[999] = 0xBB;                  // last unread byte
  bytes[1000] = 7;                    // pixel (0, 0)
  bytes[1000 + 199 * 320 + 319] = 8;  // pixel (319, 199)
  S13Picture picture;
  std::string error;
  ASSERT_TRUE(DecodeS13(bytes, picture, error));
  EXPECT_EQ(picture.palette[0], 63);
  EXPECT_EQ(picture.palette[767], 9);
  EXPECT_EQ(picture.unread.front(), 0xAA);
  EXPECT_EQ(picture.unread.back(), 0xBB);
  ASSERT_EQ(picture.pixels.size(), 64000u);
  EXPECT_EQ(picture.pixels[0], 7);
  EXPECT_EQ(picture.pixels[63999], 8);
}

// Plane p holds bit p of each colour, most significant bit the leftmost pixel.
TEST(PictureCodecs, PlanarPixelsGoToTheirPlanesMostSignificantBitFirst) {
  PlanarPicture picture;
  picture.pixels.assign(640 * 480, 0);
  picture.pixels[0] = 5;                // (0, 0): planes 0 and 2
  picture.pixels[9] = 8;                // (9, 0): plane 3, byte 1, second bit
  picture.pixels[479 * 640 + 639] = 2;  // last pixel: plane 1, last byte, lowest bit
  const Bytes bytes = EncodePlanar(picture);
  ASSERT_EQ(bytes.size(), 153648u);
  EXPECT_EQ(bytes[48 + 0 * 38400], 0x80);
  EXPECT_EQ(bytes[48 + 2 * 38400], 0x80);
  EXPECT_EQ(bytes[48 + 1 * 38400], 0x00);
  EXPECT_EQ(bytes[48 + 3 * 38400 + 1], 0x40);
  EXPECT_EQ(bytes[48 + 1 * 38400 + 38399], 0x01);
  PlanarPicture decoded;
  std::string error;
  ASSERT_TRUE(DecodePlanar(bytes, decoded, error));
  EXPECT_EQ(decoded.pixels, picture.pixels);
}

// The header holds width - 1 and height - 1, most significant byte first.
TEST(PictureCodecs, BclSizesAreBigEndianMinusOne) {
  const Bytes bytes = BclBytes(0x0102, 3, 0, 5);
  EXPECT_EQ(bytes[4], 0x01);
  EXPECT_EQ(bytes[5], 0x01);
  BclPicture picture;
  std::string error;
  ASSERT_TRUE(DecodeBcl(bytes, picture, error)) << error;
  EXPECT_EQ(picture.width, 0x0102);
  EXPECT_EQ(picture.height, 3);
  EXPECT_EQ(picture.palette[0], bytes[10]);
  EXPECT_EQ(picture.pixels.front(), bytes[778]);
  EXPECT_TRUE(picture.trailing.empty());
}

struct ShortCase {
  const char* name;
  Bytes bytes;
  const char* message;
};

TEST(PictureCodecs, TooShortFilesAreRefusedNamingWhereTheyEnd) {
  Bytes bcl_cut = BclBytes(10, 10, 0, 6);
  bcl_cut.pop_back();
  const ShortCase cases[] = {
      {"s13", Bytes(64999), "64999 bytes long, an S13 picture needs 65000"},
      {"planar", Bytes(153647), "planar picture needs 153648"},
      {"font", Bytes(100), "reader font needs 3072"},
      {"bcl header", Bytes(777), "ends at offset 777"},
      {"bcl pixels", bcl_cut,
       "10x10 pixels, which need 878 bytes, but the file ends at offset 877"},
  };
  for (const ShortCase& c : cases) {
    std::string error;
    bool ok = true;
    const std::string name = c.name;
    if (name == "s13") {
      S13Picture p;
      ok = DecodeS13(c.bytes, p, error);
    } else if (name == "planar") {
      PlanarPicture p;
      ok = DecodePlanar(c.bytes, p, error);
    } else if (name == "font") {
      ReaderFont f;
      ok = DecodeReaderFont(c.bytes, f, error);
    } else {
      BclPicture p;
      ok = DecodeBcl(c.bytes, p, error);
    }
    EXPECT_FALSE(ok) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
}

// A size field of FFFFh would mean 65536 pixels a row, more than the picture can record.
TEST(PictureCodecs, BclWithImpossibleWidthIsRefused) {
  Bytes bytes(778 + 65536, 0);
  bytes[4] = bytes[5] = 0xFF;
  BclPicture picture;
  std::string error;
  EXPECT_FALSE(DecodeBcl(bytes, picture, error));
  EXPECT_NE(error.find("65536x1"), std::string::npos) << error;
}

// Decoders see every prefix of a valid file without reading past it (run under the
// sanitizers to catch a stray read).
TEST(PictureCodecs, EveryPrefixOfABclDecodesOrIsRefused) {
  const Bytes full = BclBytes(3, 2, 0, 7);
  for (size_t size = 0; size <= full.size(); ++size) {
    BclPicture picture;
    std::string error;
    const bool ok = DecodeBcl(std::span(full).first(size), picture, error);
    EXPECT_EQ(ok, size == full.size()) << size;
  }
}

}  // namespace
}  // namespace kit

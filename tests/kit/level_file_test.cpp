// The level file: tiles stored column by column, hit counts row by row, and the text form
// that shows both as they appear on screen.
#include <gtest/gtest.h>

#include <random>

#include "kit/formats.h"

namespace kit {
namespace {

// The size is one leading byte, 484 bytes a level (121 cells of 4 bytes) and the extra ones. Keep
// extra below 484, or the rest would be long enough for another level. The fixed seed makes a
// failing run repeatable.
Bytes RandomLevelBytes(size_t levels, size_t extra, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(1 + 484 * levels + extra);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

// The brick in column 2, row 5 takes its tile from byte 0 of entry 15 and its hit count from
// byte 2 of entry 45; level 1 begins at offset 485.
TEST(LevelFile, EntriesLandInMirroredCells) {
  Bytes bytes(1 + 2 * 484, 0);
  // Tiles count down the columns: entry 15 is 1 * 11 + 4, so column index 1 and row index 4, at
  // offset 61.
  bytes[1 + 4 * 15] = 7;
  // Hit counts run along the rows: entry 45 is 4 * 11 + 1, the same cell, at offset 183.
  bytes[1 + 4 * 45 + 2] = 3;
  // Bytes 1 and 3 of an entry belong to no cell on screen, so they are kept by entry number,
  // without mirroring.
  bytes[1 + 4 * 15 + 1] = 0x11;
  bytes[1 + 4 * 15 + 3] = 0x33;
  bytes[485] = 9;  // level 1, entry 0: tile of column 1, row 1
  LevelFile file;
  std::string error;
  ASSERT_TRUE(DecodeLevels(bytes, file, error)) << error;
  ASSERT_EQ(file.levels.size(), 2u);
  const LevelRecord& level = file.levels[0];
  EXPECT_EQ(level.tiles[4][1], 7);  // [row 5][column 2]
  EXPECT_EQ(level.hits[4][1], 3);
  // The transposed cell must stay 0; a decoder that read tiles row by row would put the 7 here.
  EXPECT_EQ(level.tiles[1][4], 0);
  EXPECT_EQ(level.unused1[15], 0x11);
  EXPECT_EQ(level.unused3[15], 0x33);
  EXPECT_EQ(file.levels[1].tiles[0][0], 9);
  EXPECT_EQ(EncodeLevels(file), bytes);
}

TEST(LevelFile, AnyFileSurvivesBytesAndTextRoundTrips) {
  std::string error;
  // 483 is the longest tail that is still one byte short of a fourth level.
  for (size_t extra : {size_t{0}, size_t{1}, size_t{483}}) {
    const Bytes bytes = RandomLevelBytes(3, extra, static_cast<unsigned>(extra));
    LevelFile file;
    ASSERT_TRUE(DecodeLevels(bytes, file, error)) << error;
    EXPECT_EQ(file.trailing.size(), extra);
    EXPECT_EQ(EncodeLevels(file), bytes);
    const std::string text = FormatLevelsText(file);
    LevelFile parsed;
    ASSERT_TRUE(ParseLevelsText(text, parsed, error)) << error;
    EXPECT_EQ(EncodeLevels(parsed), bytes);
    // Formatting the parsed file again must give the same text, so the text form is stable as well
    // as lossless.
    EXPECT_EQ(FormatLevelsText(parsed), text);
  }
  LevelFile file;
  EXPECT_FALSE(DecodeLevels(Bytes{}, file, error));
  EXPECT_NE(error.find("empty"), std::string::npos);
}

// Gives eleven equal rows, each closed by a line feed. A row therefore takes row.size() + 1
// characters, which the substr calls below count on to drop or keep whole rows.
std::string Grid(const std::string& row) {
  std::string text;
  for (int r = 0; r < 11; ++r) text += row + "\n";
  return text;
}

// A dot in a tiles grid stands for the value 255; in a hits grid it is refused.
const std::string kDots = ". . . . . . . . . . .";
const std::string kZeros = "0 0 0 0 0 0 0 0 0 0 0";

TEST(LevelsText, HandWrittenLevelReadsAsOnScreen) {
  // Cutting the first 22 characters removes one dotted row, so the numbered row takes its place;
  // keeping 220 characters leaves ten rows of zeros for the row ending in 255 to complete.
  const std::string text =
      "# two levels\n\nlevel 0\ntiles\n"
      "1 2 3 4 5 6 7 8 9 10 11\n" +
      Grid(kDots).substr(kDots.size() + 1) + "hits\n" +
      Grid(kZeros).substr(0, (kZeros.size() + 1) * 10) +
      "0 0 0 0 0 0 0 0 0 0 255\n"
      "level 1\ntiles\n" +
      Grid(kDots) + "  # a comment in between\nhits\n" + Grid(kZeros);
  LevelFile file;
  std::string error;
  ASSERT_TRUE(ParseLevelsText(text, file, error)) << error;
  ASSERT_EQ(file.levels.size(), 2u);
  EXPECT_EQ(file.levels[0].tiles[0][2], 3);
  EXPECT_EQ(file.levels[0].tiles[1][0], 255);
  EXPECT_EQ(file.levels[0].hits[10][10], 255);
  const Bytes bytes = EncodeLevels(file);
  ASSERT_EQ(bytes.size(), 1 + 2 * 484u);
  // Without a 'first' line the leading byte is 0.
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[1 + 4 * 22], 3);         // column 3, row 1 is entry 22 in file order
  EXPECT_EQ(bytes[1 + 4 * 120 + 2], 255);  // row 11, column 11 is entry 120
}

TEST(LevelsText, OptionalLinesKeepEveryByte) {
  std::string unused = "unused1";
  // Entry k gets the value k, so a shifted or mirrored list would show: entry 120 has its byte 1
  // at offset 482.
  for (int k = 0; k < 121; ++k) unused += " " + std::to_string(k);
  const std::string text = "first 42\nlevel 0\ntiles\n" + Grid(kDots) + "hits\n" + Grid(kZeros) +
                           unused + "\ntrailing 01 fe\ntrailing 7F\n";
  LevelFile file;
  std::string error;
  ASSERT_TRUE(ParseLevelsText(text, file, error)) << error;
  const Bytes bytes = EncodeLevels(file);
  // The three trailing bytes come from two lines, joined in order, with hex digits in either case.
  ASSERT_EQ(bytes.size(), 1 + 484 + 3u);
  EXPECT_EQ(bytes[0], 42);
  EXPECT_EQ(bytes[1 + 4 * 120 + 1], 120);
  EXPECT_EQ(bytes[485], 0x01);
  EXPECT_EQ(bytes[486], 0xFE);
  EXPECT_EQ(bytes[487], 0x7F);
}

TEST(LevelsText, BadTextIsAnErrorNamingTheLine) {
  const std::string level0 = "level 0\ntiles\n" + Grid(kDots) + "hits\n" + Grid(kZeros);
  const std::pair<std::string, std::string> cases[] = {
      {"level 1\n", "line 1: expected 'level 0'"},
      {level0 + "level 2\n", "line 26: expected 'level 1'"},
      {"level 0\ntiles\n. . .\n", "line 3: tiles row 1 of level 0 has 3 cells"},
      {"level 0\ntiles\n255 . . . . . . . . . .\n", "line 3: tiles row 1 of level 0: '255' is not"},
      {"level 0\ntiles\n" + Grid(kDots) + "hits\n. 0 0 0 0 0 0 0 0 0 0\n",
       "line 15: hits row 1 of level 0: '.' is not a hit count"},
      {"level 0\ntiles\n" + Grid(kDots), "line 13: level 0 needs both"},
      {"level 0\ntiles\n. . . . . . . . . . .\n", "line 3: level 0 has 1 rows of tiles"},
      {"tiles\n", "line 1: 'tiles' outside a level"},
      {level0 + "first 3\n", "line 26: 'first' belongs once, before the first level"},
      {level0 + "trailing 1\n", "line 26: 'trailing' takes bytes as two hex digits"},
      {level0 + "trailing 00\nlevel 1\n", "line 27: only more 'trailing' lines"},
      {level0 + "unused3 1 2\n", "line 26: 'unused3' takes 121 numbers"},
      {level0 + "bricks\n", "line 26: unknown line 'bricks'"},
  };
  for (const auto& [text, message] : cases) {
    LevelFile file;
    std::string error;
    EXPECT_FALSE(ParseLevelsText(text, file, error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << "got: " << error;
  }
}

}  // namespace
}  // namespace kit

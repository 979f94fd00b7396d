// The level file, the two grids it fills, the bricks drawn from them, the opening of the
// playfield and the hits booked on the cells.
#include <gtest/gtest.h>

#include "game/ball_sprite.h"
#include "game/brick_field.h"
#include "game/game_picture.h"
#include "game/level_file.h"
#include "game/open_field.h"
#include "game_fixture.h"

namespace game_test {
namespace {

class BrickFieldTest : public GameTest {
 protected:
  void LoadFromFile(const Bytes& file, uint8_t level) {
    WriteIssueFile("data/levels.dat", file);
    Load(level);
  }
  void Load(uint8_t level) {
    UseGamePicture(Playfield::kOpen);
    auto result = machine.Run([level] { LoadLevel(level); }, 10);
    ASSERT_EQ(result.exit_code, 0);
  }
  uint8_t PicturePixel(int x, int y) const { return back_buffer[y * 320 + x]; }
  // True when the cell's 9 x 5 block shows the empty playfield.
  bool CellIsEmpty(int column, int row) const {
    for (int y = 40 + 5 * row; y < 45 + 5 * row; ++y) {
      for (int x = 102 + 9 * column; x < 111 + 9 * column; ++x) {
        if (ScreenPixel(x, y) != PicturePixel(x - 105, y - 40)) return false;
      }
    }
    return true;
  }
  // The tile of the code at the cell's top-left 8 x 4, its shadow showing along the cell's
  // bottom and right edges.
  void ExpectBrick(int column, int row, uint8_t tile_colour) const {
    const int x0 = 102 + 9 * column, y0 = 40 + 5 * row;
    for (int y = y0; y < y0 + 5; ++y) {
      for (int x = x0; x < x0 + 9; ++x) {
        uint8_t expected = x < x0 + 8 && y < y0 + 4 ? tile_colour : kShadow;
        if (x == x0 && y == y0 + 4) expected = PicturePixel(x - 105, y - 40);
        if (x == x0 + 8 && y == y0) expected = PicturePixel(x - 105, y - 40);
        EXPECT_EQ(ScreenPixel(x, y), expected)
            << "cell " << column << "," << row << " at " << x << "," << y;
      }
    }
  }
};

TEST_F(BrickFieldTest, AnEntryHoldsTheTileOfOneCellAndTheHitsOfItsMirrorCell) {
  Bytes record = Level().bytes();
  record[4 * 15] = 4;      // tile of column 2, row 5
  record[4 * 45 + 2] = 3;  // hits of column 2, row 5
  record[4 * 15 + 2] = 7;  // hits of column 5, row 2
  record[4 * 45] = 9;      // tile of column 5, row 2
  Bytes file = LevelFile({});
  file.insert(file.end(), record.begin(), record.end());
  LoadFromFile(file, 0);

  EXPECT_EQ(TileGrid[2][5], 5);
  EXPECT_EQ(HitGrid[5][2], 3);
  EXPECT_EQ(TileGrid[5][2], 10);
  EXPECT_EQ(HitGrid[2][5], 7);
  ExpectBrick(2, 5, kTileColour + 4);
  ExpectBrick(5, 2, kTileColour + 9);
  // Tile code 255 is no brick: every other cell shows the empty playfield.
  for (int r = 1; r <= 11; ++r) {
    for (int c = 1; c <= 11; ++c) {
      if ((c == 2 && r == 5) || (c == 5 && r == 2)) continue;
      EXPECT_EQ(TileGrid[c][r], 0) << c << "," << r;
      EXPECT_TRUE(CellIsEmpty(c, r)) << c << "," << r;
    }
  }
}

TEST_F(BrickFieldTest, LevelsFollowOneUnreadByteAt484BytesEach) {
  struct Case {
    uint8_t level;
    uint8_t tile_expected;
  };
  Bytes file(1 + 3 * 484, 255);
  file[0] = 2;
  file[1] = 3;    // level 0, entry 0
  file[485] = 8;  // level 1, entry 0
  file[969] = 1;  // level 2, entry 0
  for (Case c : {Case{0, 4}, Case{1, 9}, Case{2, 2}}) {
    LoadFromFile(file, c.level);
    EXPECT_EQ(TileGrid[1][1], c.tile_expected) << "level " << int{c.level};
  }
}

TEST_F(BrickFieldTest, CodesBeyondTheTileRowReadOnInsideThePicture) {
  // Code 254 is stored as 255: flat offset 7143 + 9 * 255, rows 29..32 of the picture.
  LoadFromFile(LevelFile({Level().Brick(1, 1, 254)}), 0);
  const uint16_t source = 7143 + 9 * 255;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(ScreenPixel(111 + x, 45 + y), back_buffer[source + 320 * y + x]);
    }
  }
}

TEST_F(BrickFieldTest, AMissingFileStillCountsEveryTileUpAndKeepsTheHits) {
  TileGrid[3][3] = 4;
  HitGrid[4][4] = 2;
  Load(0);
  EXPECT_EQ(TileGrid[3][3], 5);
  EXPECT_EQ(TileGrid[1][1], 1);
  EXPECT_EQ(HitGrid[4][4], 2);
  EXPECT_EQ(HitGrid[1][1], 0);
  ExpectBrick(1, 1, kTileColour + 0);
  ExpectBrick(3, 3, kTileColour + 4);
}

TEST_F(BrickFieldTest, AFileEndingInsideTheRecordLeavesTheRestAsAMissingOneWould) {
  for (int r = 1; r <= 11; ++r) {
    for (int c = 1; c <= 11; ++c) HitGrid[r][c] = 9;
  }
  Bytes file = LevelFile({Level().Hits(1, 1, 1).Brick(11, 11, 2)});
  file.resize(1 + 4 * 20 + 2);  // entry 20 without its hit count
  LoadFromFile(file, 0);
  EXPECT_EQ(HitGrid[1][1], 1);
  EXPECT_EQ(HitGrid[2][9], 0);  // entry 19
  EXPECT_EQ(TileGrid[2][10], 0);
  EXPECT_EQ(HitGrid[2][10], 9);   // entry 20
  EXPECT_EQ(TileGrid[2][11], 1);  // entry 21, never read
  EXPECT_EQ(HitGrid[11][11], 9);
}

TEST_F(BrickFieldTest, TheFieldOpensFromRow88OutwardsAndCoversEverything) {
  UseGamePicture(Playfield::kOpen);
  machine.LoadScript(std::string("wait 150\n") + kSnapshot);
  const uint64_t start = machine.NowMs();
  machine.Run([] { OpenField(); }, 10);
  EXPECT_GE(machine.NowMs() - start, 103u * 5);

  ASSERT_EQ(snapshots().size(), 1u);
  const Snapshot& early = snapshots()[0];
  int reach = -1;  // how far row 88 has filled either side of x 160
  while (reach < 54 && Pixel(early, 161 + reach, 88) != kScreenFill) ++reach;
  EXPECT_GT(reach, 10);
  EXPECT_LT(reach, 54);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool filled = y == 88 && x >= 160 - reach && x <= 160 + reach;
      EXPECT_EQ(Pixel(early, x, y), filled ? back_buffer[48 * 320 + x - 105] : kScreenFill)
          << x << "," << y;
    }
  }

  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool playfield = x >= 105 && x <= 214 && y >= 40 && y <= 136 && !(x == 105 && y == 88);
      EXPECT_EQ(ScreenPixel(x, y), playfield ? PicturePixel(x - 105, y - 40) : kScreenFill)
          << x << "," << y;
    }
  }
}

class HitCellTest : public BrickFieldTest {
 protected:
  void SetUp() override {
    BrickFieldTest::SetUp();
    LoadFromFile(LevelFile({Level().Brick(4, 6, 1).Hits(4, 6, 1)}), 0);
    BallX = 20;  // the ball off the field, on the screen's fill
    BallY = 150;
    ShowBall(BallX, BallY);
    screen_before.assign(machine.LinearMemory(), machine.LinearMemory() + 64000);
  }
  bool ScreenUnchanged() const {
    return std::equal(screen_before.begin(), screen_before.end(), machine.LinearMemory());
  }
  Bytes screen_before;
};

TEST_F(HitCellTest, ACellOutsideTheFieldTakesNoHit) {
  for (int r = 0; r <= 11; ++r) {
    for (int c = 0; c <= 11; ++c) HitGrid[r][c] = 1;
  }
  struct Case {
    int16_t column, row;
  };
  for (Case c : {Case{0, 6}, Case{12, 6}, Case{4, 0}, Case{4, 12}, Case{-1, 6}, Case{4, -3},
                 Case{-32768, -32768}, Case{300, 6}}) {
    HitCell(c.column, c.row);
    EXPECT_FALSE(FieldCleared) << c.column << "," << c.row;
  }
  for (int r = 1; r <= 11; ++r) {
    for (int c = 1; c <= 11; ++c) EXPECT_EQ(HitGrid[r][c], 1);
  }
  EXPECT_TRUE(ScreenUnchanged());
}

TEST_F(HitCellTest, ABrickWithoutHitsStaysForGood) {
  HitGrid[6][4] = 0;
  for (int n = 0; n < 5; ++n) HitCell(4, 6);
  EXPECT_EQ(HitGrid[6][4], 0);
  EXPECT_FALSE(FieldCleared);
  EXPECT_TRUE(ScreenUnchanged());
}

TEST_F(HitCellTest, ABrickOfThreeHitsLooksTheSameUntilTheThirdWipesIt) {
  HitGrid[6][4] = 3;
  HitCell(4, 6);
  HitCell(4, 6);
  EXPECT_EQ(HitGrid[6][4], 1);
  EXPECT_TRUE(ScreenUnchanged());
  ExpectBrick(4, 6, kTileColour + 1);
  HitCell(4, 6);
  EXPECT_EQ(HitGrid[6][4], 0);
  EXPECT_TRUE(CellIsEmpty(4, 6));
  EXPECT_EQ(TileGrid[4][6], 2);  // a wiped brick keeps its tile entry
  EXPECT_TRUE(FieldCleared);
}

TEST_F(HitCellTest, TheFieldIsClearedOnlyWhenAll121CountsAreZero) {
  // The other count lies in a cell without a brick; it still holds the field.
  struct Case {
    int column, row;
  };
  for (Case other : {Case{1, 1}, Case{11, 11}, Case{11, 1}, Case{4, 7}}) {
    HitGrid[6][4] = 1;
    HitGrid[other.row][other.column] = 1;
    FieldCleared = false;
    EXPECT_FALSE(FieldIsClear());
    HitCell(4, 6);
    EXPECT_FALSE(FieldCleared) << other.column << "," << other.row;
    HitGrid[other.row][other.column] = 0;
    EXPECT_TRUE(FieldIsClear());
    EXPECT_FALSE(FieldCleared);  // only a hit that empties the last count sets it
  }
  HitGrid[6][4] = 1;
  HitCell(4, 6);
  EXPECT_TRUE(FieldCleared);
}

TEST_F(HitCellTest, TheBallOverTheWipedCellCoversTheEmptiedPixels) {
  HideBall(BallX, BallY);
  BallX = 137;  // covers x 138..140, y 73..75: cell (4, 6) is x 138..146, y 70..74
  BallY = 72;
  ShowBall(BallX, BallY);
  EXPECT_EQ(BallUnder[1][1], kTileColour + 1);
  HitCell(4, 6);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      const int x = 137 + i, y = 72 + j;
      EXPECT_EQ(BallUnder[i][j], PicturePixel(x - 105, y - 40)) << i << "," << j;
      EXPECT_EQ(ScreenPixel(x, y), kBall);
    }
  }
}

}  // namespace
}  // namespace game_test

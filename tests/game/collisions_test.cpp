// The bounces: the paddle and its push, the loss below it, the four probes in their order, and
// the cells that the bounces are booked on.
#include <gtest/gtest.h>

#include "game/ball_sprite.h"
#include "game/brick_field.h"
#include "game/collisions.h"
#include "game/game_picture.h"
#include "game/game_state.h"
#include "game_fixture.h"

namespace game_test {
namespace {

constexpr uint8_t kFree = 137, kSolid = 10;

enum Probe { kLeft = 1, kTop = 2, kBottom = 4, kRight = 8 };

class CollisionsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseGamePicture(Playfield::kOpen);
  }
  // Sets the four probes directly, as ShowBall would have saved them.
  static void SetProbes(int solid) {
    BallUnder[1][2] = solid & kLeft ? kSolid : kFree;
    BallUnder[2][1] = solid & kTop ? kSolid : kFree;
    BallUnder[2][3] = solid & kBottom ? kSolid : kFree;
    BallUnder[3][2] = solid & kRight ? kSolid : kFree;
  }
};

TEST_F(CollisionsTest, ThePaddleSendsTheBallUpWithItsPushAndALimitOf15) {
  struct Case {
    int16_t speed_x;
    uint8_t left_push, right_push;
    int16_t expected;
  };
  for (Case c : {Case{5, 0, 7, -2}, Case{12, 7, 0, 15}, Case{-12, 0, 7, -15}, Case{-3, 4, 0, 1},
                 Case{4, 0, 4, 0}, Case{0, 0, 0, 0}, Case{-15, 7, 0, -8}}) {
    BallX = 150;
    BallY = 126;
    SpeedX = c.speed_x;
    SpeedY = 15;
    LeftPush = c.left_push;
    RightPush = c.right_push;
    SetProbes(kBottom);
    CheckCollisions();
    EXPECT_EQ(SpeedX, c.expected) << c.speed_x << " +" << int{c.left_push} << " -"
                                  << int{c.right_push};
    EXPECT_EQ(SpeedY, -15);
    EXPECT_FALSE(BallLost);
  }
}

TEST_F(CollisionsTest, ThePaddleBouncesOnlyBelowRow125AndTheBallIsLostBelow130) {
  struct Case {
    int16_t ball_y;
    int16_t expected_speed_x;
    bool lost;
  };
  // The bottom probe also bounces the ball at any height; only the paddle adds the push.
  for (Case c : {Case{125, 5, false}, Case{126, -2, false}, Case{130, -2, false},
                 Case{131, -2, true}, Case{180, -2, true}}) {
    BallX = 150;
    BallY = c.ball_y;
    SpeedX = 5;
    SpeedY = 15;
    RightPush = 7;
    LeftPush = 0;
    BallLost = false;
    SetProbes(kBottom);
    CheckCollisions();
    EXPECT_EQ(SpeedX, c.expected_speed_x) << c.ball_y;
    EXPECT_EQ(SpeedY, -15) << c.ball_y;
    EXPECT_EQ(BallLost, c.lost) << c.ball_y;
  }
  BallY = 131;
  BallLost = false;
  SetProbes(0);
  CheckCollisions();
  EXPECT_TRUE(BallLost);
}

TEST_F(CollisionsTest, EachProbeTurnsItsAxisAndAStillSpeedStaysStill) {
  struct Case {
    int solid;
    int16_t speed_x, speed_y, expected_x, expected_y;
  };
  for (Case c :
       {Case{kTop, 4, -15, 4, 15}, Case{kTop, 4, 15, 4, 15}, Case{kRight, 4, 15, -4, 15},
        Case{kRight, -4, 15, -4, 15}, Case{kLeft, -4, 15, 4, 15}, Case{kBottom, -4, 15, -4, -15},
        Case{kLeft | kRight, 6, 15, 6, 15}, Case{kTop | kBottom, 6, -15, 6, -15},
        Case{kRight, 0, -15, 0, -15}, Case{kLeft, 0, -15, 0, -15}}) {
    BallX = 60;  // no cell of the field: the bounces book nothing
    BallY = 20;
    SpeedX = c.speed_x;
    SpeedY = c.speed_y;
    SetProbes(c.solid);
    CheckCollisions();
    EXPECT_EQ(SpeedX, c.expected_x) << c.solid << " " << c.speed_x;
    EXPECT_EQ(SpeedY, c.expected_y) << c.solid << " " << c.speed_y;
  }
}

TEST_F(CollisionsTest, TheCellComesFromTheBallsPositionWithDivisionsTowardZero) {
  struct Case {
    int solid;
    int16_t ball_x, ball_y;
    int16_t column, row;
  };
  for (Case c : {
           Case{kTop, 106, 47, 1, 1}, Case{kTop, 98, 43, 1, 1},  // -8 / 9 and -4 / 5 give 0
           Case{kTop, 97, 47, 0, 1}, Case{kTop, 106, 42, 1, 0},  // -9 / 9 is -1
           Case{kTop, 114, 51, 1, 1}, Case{kTop, 115, 52, 2, 2}, Case{kTop, 205, 97, 12, 11},
           Case{kTop, 204, 102, 11, 12}, Case{kRight, 103, 45, 1, 1}, Case{kRight, 193, 95, 11, 11},
           Case{kLeft, 110, 45, 1, 1}, Case{kLeft, 200, 95, 11, 11}, Case{kBottom, 106, 41, 1, 1},
           Case{kBottom, 196, 91, 11, 11}, Case{kBottom, 154, 126, 6, 18},  // a ball on the paddle
           Case{kTop, -32768, -32768, 3630, 6545},  // 16-bit: -32768 - 106 wraps to 32662
       }) {
    BallX = c.ball_x;
    BallY = c.ball_y;
    HitColumn = HitRow = -99;
    SetProbes(c.solid);
    CheckCollisions();
    EXPECT_EQ(HitColumn, c.column) << c.solid << " at " << c.ball_x << "," << c.ball_y;
    EXPECT_EQ(HitRow, c.row) << c.solid << " at " << c.ball_x << "," << c.ball_y;
  }
}

TEST_F(CollisionsTest, AllFourProbesBookTheirHitsInOneFrameInOrder) {
  // An all-solid picture: the probes stay solid after every wipe.
  std::fill(back_buffer.begin(), back_buffer.end(), kSolid);
  BallX = 150;
  BallY = 70;
  SpeedX = 3;
  SpeedY = -15;
  HitGrid[5][5] = 1;  // top: column 5, row 5
  HitGrid[6][6] = 1;  // right: column 6, row 6
  HitGrid[6][5] = 2;  // left and bottom: column 5, row 6
  SetProbes(kLeft | kTop | kBottom | kRight);
  CheckCollisions();
  EXPECT_TRUE(FieldIsClear());
  EXPECT_TRUE(FieldCleared);
  EXPECT_EQ(HitColumn, 5);
  EXPECT_EQ(HitRow, 6);
  EXPECT_EQ(SpeedX, 3);    // right, then left
  EXPECT_EQ(SpeedY, -15);  // down, then up
}

TEST_F(CollisionsTest, EveryProbeIsReadAfterTheWipesBeforeIt) {
  // The ball inside cell (5, 5) (x 147..155, y 65..69), whose brick covers its top, left and
  // right probes; the bottom probe lies in the free row below. Each hit of the same cell that
  // empties it wipes the brick from under the probes that come after it.
  struct Case {
    uint8_t hits;
    int16_t expected_speed_x;
    uint8_t hits_left;
  };
  for (Case c : {Case{1, 4, 0}, Case{2, -4, 0}, Case{3, 4, 0}, Case{4, 4, 1}, Case{0, 4, 0}}) {
    GameTest::FillScreen(kFree);
    for (int y = 65; y <= 69; ++y) {
      for (int x = 147; x <= 155; ++x) WriteScreenPixel(y * 320 + x, kSolid);
    }
    for (int r = 1; r <= 11; ++r) {
      for (int col = 1; col <= 11; ++col) HitGrid[r][col] = 0;
    }
    HitGrid[5][5] = c.hits;
    BallX = 147;
    BallY = 67;
    SpeedX = 4;
    SpeedY = -15;
    ShowBall(BallX, BallY);
    CheckCollisions();
    EXPECT_EQ(SpeedX, c.expected_speed_x) << int{c.hits};
    EXPECT_EQ(SpeedY, 15) << int{c.hits};
    EXPECT_EQ(HitGrid[5][5], c.hits_left) << int{c.hits};
  }
}

}  // namespace
}  // namespace game_test

// Whole games under scripted input: the serve, the flight, the keys, the lives, the levels and
// the end picture.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/brick_field.h"
#include "game/game_state.h"
#include "game_fixture.h"
#include "machine/keyboard.h"
#include "screen/screen_services.h"

namespace game_test {
namespace {

// The game is in its serve once the playfield has opened (103 waits of 5 ms).
constexpr const char* kUntilServe = "wait 800\n";
constexpr const char* kServe = "press\nwait 40\nrelease\n";

class PlayGameTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Values 0 to 63 fit the six bits of a DAC colour and run 3, 10, 17 and so on, so entries the
    // game has changed stand out against the pattern.
    for (int n = 0; n < 768; ++n) caller_palette[n] = static_cast<uint8_t>((n * 7 + 3) % 64);
    SetPalette(caller_palette);
  }

  // The lives strip shows exactly this many icons on its background.
  void ExpectLivesStrip(const Snapshot& s, int lives) const {
    const Bytes picture = GamePixels(Playfield::kOpen);
    for (int y = 135; y <= 152; ++y) {
      for (int x = 105; x <= 214; ++x) {
        // The strip's top left, 105,135 on the screen, comes from column 111, row 79 of the
        // picture: offset 79 * 320 + 111 = 25391.
        uint8_t expected = picture[(y - 135 + 79) * 320 + x - 105 + 111];
        for (int i = 1; i <= lives; ++i) {
          // Icons are four columns wide with one free between them: the first covers 128 to 131,
          // the second 133 to 136.
          if (x >= 123 + 5 * i && x <= 126 + 5 * i && y >= 139 && y <= 145) expected = kLifeIcon;
        }
        // A failed ASSERT leaves this helper but not the test that called it, which goes on to its
        // next check.
        ASSERT_EQ(Pixel(s, x, y), expected) << lives << " lives, at " << x << "," << y;
      }
    }
  }

  // The ball's position is one up and left of its 3 by 3 pixels: at 154,126 it covers 155 to 157
  // by 127 to 129, just above the paddle's first row, 130.
  static bool BallOnScreenAt(const Snapshot& s, int ball_x, int ball_y) {
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) {
        if (Pixel(s, ball_x + i, ball_y + j) != kBall) return false;
      }
    }
    return true;
  }

  uint8_t caller_palette[768];
};

TEST_F(PlayGameTest, TheFirstBallRidesThePaddleUntilTheLeftButtonAloneServesIt) {
  WriteGame(Playfield::kOpen, {Level().Brick(3, 3, 0).Hits(3, 3, 1)});
  auto result = PlayScripted(std::string(kUntilServe) + kSnapshot +    //
                             "press both\nwait 300\n" + kSnapshot +    //
                             "release both\nwait 100\n" + kServe +     //
                             "wait 300\n" + kSnapshot + "key Esc\n");  //
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_FALSE(result.timed_out);
  ASSERT_EQ(snapshots().size(), 3u);

  const Snapshot& serve = snapshots()[0];
  EXPECT_EQ(serve.screen, "game");
  EXPECT_EQ(serve.lives, 3);
  EXPECT_EQ(serve.levels_cleared, 0);
  EXPECT_EQ(serve.speed_y, -15);
  EXPECT_GE(std::abs(serve.speed_x), 3);
  EXPECT_LE(std::abs(serve.speed_x), 5);
  EXPECT_EQ(serve.paddle_x, 147);
  // The ball rides 7 right of PaddleX, here 147 + 7; with the paddle at 108 and 150 the tests
  // below expect 115 and 157.
  EXPECT_EQ(serve.ball_x, 154);
  EXPECT_EQ(serve.ball_y, 126);
  EXPECT_TRUE(BallOnScreenAt(serve, 154, 126));
  // PaddleX 147 and 19 columns give 148 to 166, so these two pixels are opposite corners of the
  // paddle.
  EXPECT_EQ(Pixel(serve, 148, 130), kPaddle);
  EXPECT_EQ(Pixel(serve, 166, 133), kPaddle);
  EXPECT_EQ(Pixel(serve, 129, 55), kTileColour + 0);  // the level's brick at (3, 3)
  ExpectLivesStrip(serve, 3);
  // Colours 32 to 200 are the game's; the rest stay the caller's.
  for (int n = 0; n < 256; ++n) {
    for (int c = 0; c < 3; ++c) {
      const uint8_t expected =
          n >= 32 && n <= 200 ? GamePaletteByte(n, c) : caller_palette[3 * n + c];
      EXPECT_EQ(serve.dac[3 * n + c], expected) << "entry " << n;
    }
  }

  EXPECT_EQ(snapshots()[1].ball_y, 126) << "both buttons must not serve";
  const Snapshot& flight = snapshots()[2];
  EXPECT_LT(flight.ball_y, 126);
  EXPECT_EQ(flight.lives, 3);
  EXPECT_TRUE(BallOnScreenAt(flight, flight.ball_x, flight.ball_y));

  // Esc in flight lost that ball and ended the game.
  EXPECT_EQ(Lives, 0);
  EXPECT_FALSE(machine::KeyPressed());
  EXPECT_EQ(pointer_x, PaddleX);
  EXPECT_EQ(pointer_y, 100);
}

TEST_F(PlayGameTest, TheServeTakesThreeToFiveSixteenthsEitherSide) {
  WriteGame(Playfield::kOpen, {Level()});
  std::set<int> speeds;
  for (int second = 0; second < 10; ++second) {
    // The serve's sideways speed depends on the clock, so each round starts at another second: 0,
    // 7, 14 up to 56, then 63 % 60 = 3.
    machine.SetClock(9, 41, 7 * second % 60);
    snapshots().clear();
    // Esc goes in while the ball still rides the paddle, and waits there; the serve after it lets
    // the first flight frame read the key and end the game.
    auto result = PlayScripted(std::string(kUntilServe) + kSnapshot + "key Esc\n" + kServe);
    ASSERT_FALSE(result.timed_out);
    ASSERT_EQ(snapshots().size(), 1u);
    EXPECT_EQ(snapshots()[0].speed_y, -15);
    speeds.insert(snapshots()[0].speed_x);
  }
  for (int speed : speeds) EXPECT_TRUE(std::abs(speed) >= 3 && std::abs(speed) <= 5) << speed;
  // The set is sorted, so its first and last speeds are the extremes; one below 0 and one above it
  // shows serves to both sides.
  EXPECT_TRUE(*speeds.begin() < 0 && *speeds.rbegin() > 0) << "both directions";
}

TEST_F(PlayGameTest, EveryKeyCostsABallAndTheLastBallEndsTheGameWithoutTheEndPicture) {
  WriteGame(Playfield::kOpen, {Level().Brick(6, 6, 1).Hits(6, 6, 2)});
  // The first key comes in flight, the second during a serve, and the third is an extended key in
  // flight. So the second snapshot still has 2 lives and the ball at 126, and the third, after a
  // serve, has 1 life.
  auto result =
      PlayScripted(std::string(kUntilServe) + kServe + "wait 200\nkey a\nwait 300\n" + kSnapshot +
                   // A key during the serve waits; the first flight frame loses the ball.
                   "key b\nwait 200\n" + kSnapshot + kServe + "wait 300\n" + kSnapshot + kServe +
                   "wait 200\nkey Up\nwait 300\n");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_FALSE(result.timed_out);
  ASSERT_EQ(snapshots().size(), 3u);
  EXPECT_EQ(snapshots()[0].lives, 2);
  ExpectLivesStrip(snapshots()[0], 2);
  EXPECT_EQ(snapshots()[1].lives, 2);
  EXPECT_EQ(snapshots()[1].ball_y, 126);
  EXPECT_EQ(snapshots()[2].lives, 1);
  ExpectLivesStrip(snapshots()[2], 1);
  EXPECT_EQ(Lives, 0);
  EXPECT_EQ(LevelsCleared, 0);
  EXPECT_FALSE(machine::KeyPressed()) << "both codes of the extended key are read";
  EXPECT_NE(ScreenPixel(160, 60), kEndPicture);
  EXPECT_EQ(HitGrid[6][6], 2);
}

TEST_F(PlayGameTest, ThePaddleStopsAt108And191WhateverTheMouseDoes) {
  WriteGame(Playfield::kOpen, {Level()});
  auto result = PlayScripted(std::string(kUntilServe) + "move 20 100\nwait 100\n" + kSnapshot +
                             "move 312 50\nwait 100\n" + kSnapshot + "move 150 180\nwait 100\n" +
                             kSnapshot + "key Esc\n" + kServe);
  EXPECT_FALSE(result.timed_out);
  ASSERT_EQ(snapshots().size(), 3u);
  EXPECT_EQ(snapshots()[0].paddle_x, 108);
  EXPECT_EQ(snapshots()[0].ball_x, 115);
  EXPECT_EQ(snapshots()[1].paddle_x, 191);
  EXPECT_EQ(Pixel(snapshots()[1], 210, 131), kPaddle);
  // Column 191 is still free, as a paddle at 191 starts at 192 and ends at 210. FreeColour takes
  // playfield coordinates: row 131 - 40 = 91.
  EXPECT_EQ(Pixel(snapshots()[1], 191, 131), FreeColour(191 - 105, 91));
  EXPECT_EQ(snapshots()[2].paddle_x, 150);
  EXPECT_EQ(snapshots()[2].ball_x, 157);
  EXPECT_TRUE(BallOnScreenAt(snapshots()[2], 157, 126));
}

TEST_F(PlayGameTest, ABallThatMissesThePaddleIsLost) {
  // Up the shaft, off its top, and down past the paddle moved away.
  WriteGame(Playfield::kChannel, {Level()});
  // The mouse at 300 holds the paddle at its right stop, 191, away from the shaft, so the falling
  // ball passes it.
  auto result = PlayScripted(std::string(kUntilServe) + kServe + "move 300 100\nwait 2000\n" +
                             kSnapshot + "key Esc\nmove 147 100\nwait 100\n" + kServe);
  EXPECT_FALSE(result.timed_out);
  ASSERT_EQ(snapshots().size(), 1u);
  EXPECT_EQ(snapshots()[0].lives, 2);
  EXPECT_EQ(snapshots()[0].ball_y, 126);  // the next ball on the paddle
  EXPECT_EQ(Lives, 0);
}

TEST_F(PlayGameTest, AClearedLevelBringsOnTheNextInFileOrder) {
  WriteGame(Playfield::kChannel, {Level().Brick(6, 11, 2).Hits(6, 11, 1),
                                  Level().Brick(6, 11, 5).Hits(6, 11, 1), Level()});
  auto result = PlayScripted(std::string(kUntilServe) + kSnapshot + kServe + "wait 1500\n" +
                             kSnapshot + kServe + "wait 1500\n" + kSnapshot + "key Esc\n" + kServe);
  EXPECT_FALSE(result.timed_out);
  ASSERT_EQ(snapshots().size(), 3u);
  // Cell (6, 11) lies three columns and eight rows on from (3, 3), sampled above at 129,55; with
  // cells of 9 by 5 pixels that is 129 + 27 and 55 + 40.
  EXPECT_EQ(Pixel(snapshots()[0], 156, 95), kTileColour + 2);
  EXPECT_EQ(snapshots()[1].levels_cleared, 1);
  EXPECT_EQ(snapshots()[1].lives, 3);
  EXPECT_EQ(Pixel(snapshots()[1], 156, 95), kTileColour + 5);
  EXPECT_EQ(snapshots()[2].levels_cleared, 2);
  EXPECT_EQ(Pixel(snapshots()[2], 156, 95), kWall);  // level 2 has no bricks
  EXPECT_EQ(Lives, 0);
  EXPECT_EQ(LevelsCleared, 2);
}

TEST_F(PlayGameTest, TheFortyFirstClearedLevelShowsTheEndPictureUntilAKey) {
  WriteGame(Playfield::kChannel, std::vector<Level>(41, Level().Brick(6, 11, 7).Hits(6, 11, 1)));
  std::string script;
  // 46 rounds for 41 levels leave some to spare: the first press ends at 150 ms, inside the
  // opening's 103 * 5 = 515 ms. Rounds left over fall on the end picture, which the mouse button
  // must not close.
  for (int ball = 0; ball < 46; ++ball) script += "press\nwait 150\nrelease\nwait 1500\n";
  script += kSnapshot;
  script += "wait 5000\n";
  script += kSnapshot;
  script += "key Space\n";
  auto result = PlayScripted(script, 200);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_FALSE(result.timed_out);
  ASSERT_EQ(snapshots().size(), 2u);
  // Both snapshots, five seconds apart, must show the picture, as it waits for a key and not for a
  // time.
  for (const Snapshot& s : snapshots()) {
    EXPECT_EQ(s.screen, "game");
    EXPECT_EQ(s.levels_cleared, 41);
    for (int y = 40; y <= 136; ++y) {
      for (int x = 105; x <= 214; ++x) ASSERT_EQ(Pixel(s, x, y), kEndPicture) << x << "," << y;
    }
  }
  // The key closes the end picture and costs no ball.
  EXPECT_EQ(Lives, 3);
  EXPECT_EQ(LevelsCleared, 41);
}

TEST_F(PlayGameTest, AMissingGamePictureLeavesTheColoursAndTheGameStillRuns) {
  // Just the levels are written, so the game has no picture to take its colours from; all 768
  // palette bytes must then stay the caller's.
  WriteIssueFile("data/levels.dat", LevelFile({Level()}));
  auto result = PlayScripted(std::string(kUntilServe) + kSnapshot + "key Esc\n" + kServe);
  EXPECT_FALSE(result.timed_out);
  ASSERT_EQ(snapshots().size(), 1u);
  for (int n = 0; n < 768; ++n) EXPECT_EQ(snapshots()[0].dac[n], caller_palette[n]) << n;
  EXPECT_EQ(Lives, 0);
}

}  // namespace
}  // namespace game_test

// The paddle: following the mouse between its stops, the pushes, the pointer held on it and the
// paddle row redrawn.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/paddle.h"
#include "game_fixture.h"
#include "screen/mouse.h"

namespace game_test {
namespace {

class PaddleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UseGamePicture(Playfield::kOpen);
    MouseSetRanges(1, 1, 312, 192);
    PaddleWidth = 19;
    PaddleImage = 2032;
    PaddleMouseY = 100;
  }
};

TEST_F(PaddleTest, ThePaddleFollowsTheMouseBetween108And191AndRecordsItsPush) {
  struct Case {
    uint16_t paddle_x;
    uint8_t left_push, right_push;
    int16_t mouse_x;
    uint16_t expected_x;
    uint8_t expected_left, expected_right;
  };
  // A move sets the push on its own side to 7 and clears the other; a still mouse takes one off
  // each, not below 0 (7, 7 becomes 6, 6). A stop does not cancel the push: at 191 with the mouse
  // at 312 the paddle stays, yet RightPush becomes 7.
  for (Case c : {Case{147, 3, 0, 160, 160, 0, 7}, Case{147, 0, 5, 120, 120, 7, 0},
                 Case{147, 7, 7, 147, 147, 6, 6}, Case{147, 1, 0, 147, 147, 0, 0},
                 Case{147, 0, 0, 20, 108, 7, 0}, Case{147, 0, 0, 1, 108, 7, 0},
                 Case{147, 0, 0, 300, 191, 0, 7}, Case{191, 0, 2, 312, 191, 0, 7},
                 Case{108, 4, 0, 108, 108, 3, 0}}) {
    PaddleX = c.paddle_x;
    LeftPush = c.left_push;
    RightPush = c.right_push;
    machine.MoveMouse(c.mouse_x, 60);
    // Read back inside the run, straight after MovePaddle, to see the pointer put on the paddle: a
    // mouse at 20,60 reads 108,100 afterwards.
    int16_t mouse_x = 0, mouse_y = 0;
    machine.Run([&] {
      MovePaddle();
      mouse_x = MouseX();
      mouse_y = MouseY();
    });
    EXPECT_EQ(PaddleX, c.expected_x) << c.mouse_x;
    EXPECT_EQ(LeftPush, c.expected_left) << c.mouse_x;
    EXPECT_EQ(RightPush, c.expected_right) << c.mouse_x;
    EXPECT_EQ(mouse_x, c.expected_x);
    EXPECT_EQ(mouse_y, 100);
    for (int y = 130; y <= 133; ++y) {
      for (int x = 100; x <= 220; ++x) {
        uint8_t expected = kScreenFill;
        // The playfield starts at 105,40 on the screen but at 0 in the back buffer, so pixel
        // 105,130 comes from 90 * 320 = 28800.
        if (x >= 105 && x <= 214) expected = back_buffer[(y - 40) * 320 + x - 105];
        // The paddle's 19 columns start one right of PaddleX: 161 to 179 for 160.
        if (x > PaddleX && x <= PaddleX + 19) expected = kPaddle;
        EXPECT_EQ(ScreenPixel(x, y), expected) << c.mouse_x << ": " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace game_test

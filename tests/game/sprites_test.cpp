// The block copy and the ball sprite, on the screen and off it.
#include <gtest/gtest.h>

#include "game/ball_sprite.h"
#include "game/game_picture.h"
#include "game_fixture.h"
#include "machine/vga.h"

namespace game_test {
namespace {

class SpritesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // A picture of exactly 64000 bytes, so that a read past it is a fault a sanitizer sees.
    picture.resize(64000);
    // The fill runs from 1 to 251, without 0, so the 0 expected beyond the picture's end cannot be
    // mistaken for one of these bytes.
    for (size_t n = 0; n < picture.size(); ++n) picture[n] = static_cast<uint8_t>(n % 251 + 1);
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) picture[BallImageOffset + i + 320 * j] = kBall;
    }
    GamePicture = picture.data();
    for (uint32_t n = 0; n < 64000; ++n) machine::PokeVideo(n, static_cast<uint8_t>(n % 7 + 200));
    // Taken after the fill, as the state that HideBall must bring back.
    before.assign(machine.LinearMemory(), machine.LinearMemory() + 64000);
  }
  // GamePicture points into this buffer, so it must not be resized while a test runs.
  Bytes picture;
  Bytes before;
};

TEST_F(SpritesTest, CopyBlockCopiesRowsOfThePictureToTheScreen) {
  // The arguments are the place on the screen, the place in the picture, width and height: pixel
  // 105,40 gets picture byte 97 * 320 = 31040.
  CopyBlock(GameOffset(105, 40), GameOffset(0, 97), 110, 97);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool inside = x >= 105 && x <= 214 && y >= 40 && y <= 136;
      const uint8_t expected =
          inside ? picture[(y - 40 + 97) * 320 + x - 105] : before[y * 320 + x];
      ASSERT_EQ(ScreenPixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(SpritesTest, CopyBlockNeitherReadsNorWritesBeyondTheLastPixel) {
  // From the picture's last row into the screen's last row, and on past both ends.
  CopyBlock(GameOffset(300, 199), GameOffset(310, 199), 40, 3);
  for (int l = 0; l < 20; ++l) {
    // The picture's last ten pixels, 63990 to 63999, fill columns 300 to 309; past its end,
    // columns 310 to 319 get 0. The other 20 columns and two rows asked for lie beyond the screen.
    const uint32_t source = 199 * 320 + 310 + l;
    const uint8_t expected = source < 64000 ? picture[source] : 0;
    EXPECT_EQ(ScreenPixel(300 + l, 199), expected) << l;
  }
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 199 * 320 + 300, machine.LinearMemory()));
}

TEST_F(SpritesTest, TheBallSavesWhatItCoversAndPutsItBack) {
  ShowBall(150, 70);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(BallUnder[i][j], before[(70 + j) * 320 + 150 + i]);
      EXPECT_EQ(ScreenPixel(150 + i, 70 + j), kBall);
    }
  }
  HideBall(150, 70);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), machine.LinearMemory()));
}

TEST_F(SpritesTest, ABallOffTheScreenTouchesOnlyScreenPixelsAndSeesSolidColourOutside) {
  struct Case {
    int16_t x, y;
  };
  for (Case c :
       {Case{-2, -2}, Case{-3, 100}, Case{317, 197}, Case{318, 198}, Case{100, 199}, Case{100, -3},
        Case{100, 250}, Case{-32768, -32768}, Case{32767, 32767}, Case{-32768, 32767}}) {
    ShowBall(c.x, c.y);
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) {
        // Bounds are judged on the linear offset and not by column, so a pixel off the side lands
        // in a neighbouring row: the ball at -3,100 has its first pixel at 101 * 320 - 2 = 32318,
        // which is column 318 of row 100.
        const int64_t offset = (int64_t{c.y} + j) * 320 + c.x + i;
        const bool on_screen = offset >= 0 && offset < 64000;
        EXPECT_EQ(BallUnder[i][j], on_screen ? before[offset] : 0)
            << c.x << "," << c.y << " " << i << "," << j;
        if (on_screen) {
          EXPECT_EQ(machine.LinearMemory()[offset], kBall);
        }
      }
    }
    HideBall(c.x, c.y);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), machine.LinearMemory()))
        << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace game_test

// Small game issues made in the test: a game picture with walls, free space and every sprite in
// a colour of its own, level files built cell by cell, and snapshots taken by script lines.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/headless/headless.h"

namespace game_test {

using Bytes = std::vector<uint8_t>;

// Colours of the fixture's game picture.
constexpr uint8_t kWall = 10;        // the playfield's walls
constexpr uint8_t kOutside = 5;      // the picture outside every named area
constexpr uint8_t kShadow = 20;      // the brick shadow at (200, 83)
constexpr uint8_t kStrip = 25;       // the lives strip background at (111, 79)
constexpr uint8_t kBall = 30;        // the ball at (118, 44)
constexpr uint8_t kPaddle = 40;      // the paddle at (112, 6)
constexpr uint8_t kLifeIcon = 45;    // the life icon at (112, 42)
constexpr uint8_t kEndPicture = 50;  // the end picture at (0, 97)
constexpr uint8_t kTileColour = 60;  // + tile code: the tile of code t at (112 + 9t, 22)
// Free space in the playfield: 136 + (x + y) mod 3 at picture (x, y).
uint8_t FreeColour(int x, int y);

enum class Playfield {
  kOpen,     // walls 3 pixels thick on the left, at the top and on the right; open below
  kChannel,  // solid but for a shaft at screen x 153..161 from y 100 down, just wide enough for
             // the served ball, whose top ends at brick row 11 of column 6
};

// The game picture's 64000 pixels, and the whole spiel.s13 with palette entry n = (n, 2n, 3n)
// modulo 64.
Bytes GamePixels(Playfield playfield);
Bytes GamePictureFile(Playfield playfield);
uint8_t GamePaletteByte(int entry, int component);

// One level record: every cell without a brick and without hits until set; the two unused
// bytes of each entry hold junk.
class Level {
 public:
  Level();
  Level& Brick(int column, int row, uint8_t tile_code);
  Level& Hits(int column, int row, uint8_t hits);
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};
// The level file: one junk byte, then the records.
Bytes LevelFile(const std::vector<Level>& levels);

// What the machine and the game held at one `state` line of a script.
struct Snapshot {
  uint64_t time_ms = 0;
  std::string screen;
  std::vector<uint8_t> linear;
  std::array<uint8_t, 768> dac{};
  int lives = 0, levels_cleared = 0, ball_x = 0, ball_y = 0, speed_x = 0, speed_y = 0;
  int paddle_x = 0;
};
constexpr const char* kSnapshot = "state snapshot.json\n";

// The screen pixel (x, y) of a snapshot.
inline uint8_t Pixel(const Snapshot& s, int x, int y) {
  return s.linear[y * 320 + x];
}

// Each test gets its own issue directory; the machine is in mode 13h, every global of the game
// is back at its start value, and the screen is filled with kScreenFill.
class GameTest : public ::testing::Test {
 protected:
  static constexpr uint8_t kScreenFill = 7;

  void SetUp() override;
  void TearDown() override;

  void WriteIssueFile(const std::string& relative, const Bytes& bytes);
  // Writes the picture and the levels into the issue.
  void WriteGame(Playfield playfield, const std::vector<Level>& levels);
  // The picture in memory as the game's source, without the files (for unit tests).
  void UseGamePicture(Playfield playfield);
  void FillScreen(uint8_t colour);
  uint8_t ScreenPixel(int x, int y) const;

  // Runs PlayGame on the issue under the script; the mouse starts at (147, 100) inside the
  // menu's ranges. Where the pointer was left on return goes to pointer_x, pointer_y.
  headless::RunResult PlayScripted(const std::string& script, double max_seconds = 120);

  std::vector<Snapshot>& snapshots();

  headless::Machine machine;
  std::filesystem::path issue;
  Bytes back_buffer = Bytes(64001, 0);
  int pointer_x = -1, pointer_y = -1;
};

}  // namespace game_test

/*
 * Makes the input files and the clean starting state for the game tests, and records what the game
 * shows while it runs. GamePixels and Level build the data in memory, and tests either write it as
 * issue files or point the game straight at the picture. SetUp resets the globals that tests share
 * and names the machine being watched; from then until TearDown, every state report appends a
 * snapshot to one list.
 */
#include "game_fixture.h"

#include <unistd.h>

#include <fstream>

#include "game/ball_sprite.h"
#include "game/brick_field.h"
#include "game/game.h"
#include "game/game_picture.h"
#include "game/game_state.h"
#include "machine/state_report.h"
#include "machine/vga.h"
#include "screen/mouse.h"
#include "screen/screen_name.h"

namespace game_test {

uint8_t FreeColour(int x, int y) {
  // Neighbours across or down differ, so a copy that is off by one pixel in either direction
  // shows.
  return static_cast<uint8_t>(136 + (x + y) % 3);
}

namespace {

void FillRect(Bytes& pixels, int x0, int y0, int w, int h, uint8_t colour) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) pixels[y * 320 + x] = colour;
  }
}

bool ChannelFree(int x, int y) {
  // Picture coordinates: the playfield appears on screen at (105, 40), so x 48..56 is screen x
  // 153..161 and y 60 is screen y 100.
  return x >= 48 && x <= 56 && y >= 60;
}

}  // namespace

Bytes GamePixels(Playfield playfield) {
  Bytes pixels(64000, kOutside);
  for (int y = 0; y < 97; ++y) {
    for (int x = 0; x < 110; ++x) {
      bool wall = playfield == Playfield::kOpen ? (x < 3 || x > 106 || y < 3) : !ChannelFree(x, y);
      pixels[y * 320 + x] = wall ? kWall : FreeColour(x, y);
    }
  }
  FillRect(pixels, 0, 97, 110, 97, kEndPicture);
  for (int t = 0; t <= 22; ++t) FillRect(pixels, 112 + 9 * t, 22, 8, 4, kTileColour + t);
  // The strip goes before the shadow, which lies inside it and would otherwise be painted over.
  FillRect(pixels, 111, 79, 110, 18, kStrip);
  FillRect(pixels, 200, 83, 8, 4, kShadow);
  FillRect(pixels, 118, 44, 3, 3, kBall);
  FillRect(pixels, 112, 6, 19, 4, kPaddle);
  FillRect(pixels, 112, 42, 4, 7, kLifeIcon);
  return pixels;
}

uint8_t GamePaletteByte(int entry, int component) {
  // The modulo keeps values within the 6 bits of a VGA colour component: entry 50, component 2
  // gives 150 % 64 = 22.
  return static_cast<uint8_t>((entry * (component + 1)) % 64);
}

Bytes GamePictureFile(Playfield playfield) {
  Bytes file;
  for (int n = 0; n < 256; ++n) {
    for (int c = 0; c < 3; ++c) file.push_back(GamePaletteByte(n, c));
  }
  // The palette takes 768 bytes; junk fills the gap up to offset 1000, where the pixels begin.
  file.resize(1000, 0xAB);
  Bytes pixels = GamePixels(playfield);
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

Level::Level() : bytes_(484) {
  for (size_t k = 0; k < 121; ++k) {
    // Loading adds one to the tile code in 8 bits, so 255 becomes 0, an empty cell.
    bytes_[4 * k] = 255;
    bytes_[4 * k + 1] = 0xEE;
    bytes_[4 * k + 2] = 0;
    bytes_[4 * k + 3] = 0xEE;
  }
}

// Tiles are stored column by column, hit counts row by row.
Level& Level::Brick(int column, int row, uint8_t tile_code) {
  // Columns and rows count from 1 to 11 and are not checked. Column 2, row 5 is entry 1 * 11 + 4 =
  // 15, byte 60.
  bytes_[4 * ((column - 1) * 11 + (row - 1))] = tile_code;
  return *this;
}

Level& Level::Hits(int column, int row, uint8_t hits) {
  // The same cell's hits are in another entry: column 2, row 5 gives 4 * 11 + 1 = 45, byte 4 * 45
  // + 2 = 182.
  bytes_[4 * ((row - 1) * 11 + (column - 1)) + 2] = hits;
  return *this;
}

Bytes LevelFile(const std::vector<Level>& levels) {
  Bytes file{0x5A};
  for (const Level& level : levels) {
    file.insert(file.end(), level.bytes().begin(), level.bytes().end());
  }
  return file;
}

namespace {

const headless::Machine* WatchedMachine = nullptr;
std::vector<Snapshot> TakenSnapshots;

// Uses the state report only as a signal and adds nothing to it. Without a watched machine it does
// nothing.
void TakeSnapshot(machine::StateReport&) {
  if (!WatchedMachine) return;
  const headless::Machine& m = *WatchedMachine;
  Snapshot s;
  s.time_ms = m.NowMs();
  s.screen = ActiveScreen();
  s.linear.assign(m.LinearMemory(), m.LinearMemory() + 64000);
  for (int i = 0; i < 768; ++i) s.dac[i] = m.Dac(i / 3, i % 3);
  s.lives = Lives;
  s.levels_cleared = LevelsCleared;
  s.ball_x = BallX;
  s.ball_y = BallY;
  s.speed_x = SpeedX;
  s.speed_y = SpeedY;
  s.paddle_x = PaddleX;
  TakenSnapshots.push_back(std::move(s));
}

void ResetGameGlobals() {
  BallX = BallY = 0;
  for (auto& row : BallUnder) {
    for (uint8_t& b : row) b = 0;
  }
  // Index 0 is cleared too, although the cells count from 1, because tests also write to that
  // border.
  for (int a = 0; a <= kFieldCells; ++a) {
    for (int b = 0; b <= kFieldCells; ++b) TileGrid[a][b] = HitGrid[a][b] = 0;
  }
  FieldCleared = BallLost = false;
  Lives = LevelsCleared = 0;
  SpeedX = SpeedY = 0;
  FracX = FracY = 0;
  PaddleX = PaddleWidth = PaddleImage = PaddleMouseY = 0;
  LeftPush = RightPush = 0;
  HitColumn = HitRow = 0;
  GamePicture = nullptr;
}

}  // namespace

void GameTest::SetUp() {
  machine::AddStateReporter(TakeSnapshot);
  WatchedMachine = &machine;
  TakenSnapshots.clear();
  ResetGameGlobals();

  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    // A slash, as in the names of parameterized tests, would split the directory name into nested
    // ones.
    if (c == '/') c = '_';
  }
  issue = std::filesystem::path(testing::TempDir()) / "zorbant_game" /
          (name + "-" + std::to_string(getpid()));
  // Clears what an earlier run under the same process number may have left behind.
  std::filesystem::remove_all(issue);
  for (const char* dir : {"pics", "data"}) std::filesystem::create_directories(issue / dir);
  machine.SetIssueDir(issue);
  machine.SetShotsDir(issue);
  machine::SetVideoMode(machine::kMode13h);
  FillScreen(kScreenFill);
}

void GameTest::TearDown() {
  // The machine and back_buffer are members of the fixture and die with it, so no global may keep
  // pointing at them.
  WatchedMachine = nullptr;
  GamePicture = nullptr;
  std::filesystem::remove_all(issue);
}

void GameTest::WriteIssueFile(const std::string& relative, const Bytes& bytes) {
  std::ofstream out(issue / relative, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void GameTest::WriteGame(Playfield playfield, const std::vector<Level>& levels) {
  WriteIssueFile("pics/spiel.s13", GamePictureFile(playfield));
  WriteIssueFile("data/levels.dat", LevelFile(levels));
}

void GameTest::UseGamePicture(Playfield playfield) {
  Bytes pixels = GamePixels(playfield);
  // back_buffer must keep its storage while GamePicture points into it; the copy fills 64000 of
  // its 64001 bytes.
  std::copy(pixels.begin(), pixels.end(), back_buffer.begin());
  GamePicture = back_buffer.data();
}

void GameTest::FillScreen(uint8_t colour) {
  for (uint32_t n = 0; n < 64000; ++n) machine::PokeVideo(n, colour);
}

uint8_t GameTest::ScreenPixel(int x, int y) const {
  return machine.LinearMemory()[y * 320 + x];
}

headless::RunResult GameTest::PlayScripted(const std::string& script, double max_seconds) {
  MouseSetRanges(1, 1, 312, 192);
  MouseSetPosition(147, 100);
  machine.LoadScript(script);
  return machine.Run(
      [this] {
        // The pointer is read inside the run, right after PlayGame returns; if the run ends before
        // that, both keep their old values.
        PlayGame(back_buffer.data());
        pointer_x = MouseX();
        pointer_y = MouseY();
      },
      max_seconds);
}

std::vector<Snapshot>& GameTest::snapshots() {
  return TakenSnapshots;
}

}  // namespace game_test

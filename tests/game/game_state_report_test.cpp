// The game's values in the state dump: absent until a game has been played, then kept.
#include <gtest/gtest.h>

#include <string>

#include "game/ball_sprite.h"
#include "game/game_state.h"
#include "game/game_state_report.h"
#include "game_fixture.h"

namespace game_test {
namespace {

class GameStateReportTest : public GameTest {};

TEST_F(GameStateReportTest, TheDumpHoldsTheGameFromTheFirstGameOn) {
  RegisterGameStateReporter();
  RegisterGameStateReporter();  // a second registration adds nothing twice
  EXPECT_EQ(machine.StateJson().find("\"Lives\""), std::string::npos);

  WriteGame(Playfield::kOpen, {Level()});
  PlayScripted(std::string("wait 800\nkey Esc\npress\nwait 40\nrelease\n"));
  Lives = 2;
  LevelsCleared = 7;
  BallX = -4;
  BallY = 131;
  SpeedX = -5;
  SpeedY = 15;
  PaddleX = 191;
  std::string json = machine.StateJson();
  std::erase(json, ' ');
  for (const char* member : {"\"Lives\":2", "\"LevelsCleared\":7", "\"BallX\":-4", "\"BallY\":131",
                             "\"SpeedX\":-5", "\"SpeedY\":15", "\"PaddleX\":191"}) {
    EXPECT_NE(json.find(member), std::string::npos) << member << " in " << json;
  }
  EXPECT_EQ(json.find("\"Lives\"", json.find("\"Lives\"") + 1), std::string::npos);
}

}  // namespace
}  // namespace game_test

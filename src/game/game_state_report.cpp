#include "game/game_state_report.h"

#include "game/ball_sprite.h"
#include "game/game_picture.h"
#include "game/game_state.h"
#include "platform/state_report.h"

namespace {

// The values mean something from the first game on; they then stay for the rest of the run.
void ReportGameState(platform::StateReport& report) {
  if (!GamePicture) return;
  report.Set("Lives", Lives);
  report.Set("LevelsCleared", LevelsCleared);
  report.Set("BallX", BallX);
  report.Set("BallY", BallY);
  report.Set("SpeedX", SpeedX);
  report.Set("SpeedY", SpeedY);
  report.Set("PaddleX", PaddleX);
}

}  // namespace

void RegisterGameStateReporter() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  platform::AddStateReporter(ReportGameState);
}

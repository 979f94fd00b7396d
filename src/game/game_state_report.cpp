#include "game/game_state_report.h"

#include "game/ball_sprite.h"
#include "game/game_picture.h"
#include "game/game_state.h"
#include "machine/state_report.h"
#include "screen/screen_name.h"

namespace {

// The values mean something from the first game on; they then stay for the rest of the run.
void ReportGameState(machine::StateReport& report) {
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
  RegisterScreenNameReporter();  // which of the screens runs, beside its state
  machine::AddStateReporter(ReportGameState);
}

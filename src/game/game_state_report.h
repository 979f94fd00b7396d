// The game's values in the headless state dump.
#pragma once

// Adds Lives, LevelsCleared, BallX, BallY, SpeedX, SpeedY and PaddleX to every state dump from
// the first game on.
void RegisterGameStateReporter();

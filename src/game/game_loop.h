// The game's balls and its end.
#pragma once

// One ball from serve to loss or a cleared field; leaves BallLost and FieldCleared for PlayGame.
// Any key during the flight loses the ball, and Esc also sets Lives to 1 to end the game.
void PlayBall();
// The end picture over the playfield, until a key is read.
void ShowEndPicture();

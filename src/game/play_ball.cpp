/*
 * Runs one ball from serve to loss or cleared field and leaves the outcome in BallLost and
 * FieldCleared for the caller, which adjusts the lives. Speeds and paddle are reset first, then
 * the ball rides on the paddle until the click, then flies frame by frame. Each ball move is a
 * HideBall at the old position followed by a ShowBall at the new one.
 */
#include "game/ball_sprite.h"
#include "game/brick_field.h"
#include "game/collisions.h"
#include "game/game_loop.h"
#include "game/game_picture.h"
#include "game/game_state.h"
#include "game/paddle.h"
#include "machine/bios_keys.h"
#include "machine/clock.h"
#include "machine/keyboard.h"
#include "screen/mouse.h"
#include "screen/screen_services.h"

namespace {

constexpr uint8_t kEsc = machine::bios::kEscChar;
constexpr uint16_t kLeftButtonAlone = 1;
constexpr int16_t kServeOffsetX = 7, kServeY = 126;
constexpr uint16_t kLivesStrip = GameOffset(105, 135);
constexpr uint16_t kLivesStripImage = GameOffset(111, 79);
constexpr uint16_t kLifeIconImage = BallImageOffset - 325;  // (112, 42)

// The sideways speed is 3, 4 or 5 sixteenths of a pixel per frame to either side; the negative
// SpeedY sends the ball upwards.
void ServeSpeeds() {
  machine::Randomize();
  SpeedX = static_cast<int16_t>(machine::Random(3) + 3);
  if (machine::Random(2) == 1) SpeedX = static_cast<int16_t>(-SpeedX);
  SpeedY = -kMaxSpeed;
}

void ResetPaddle() {
  LeftPush = 0;
  RightPush = 0;
  FracX = 0;
  FracY = 0;
  PaddleMouseY = 100;
  PaddleX = 147;
  PaddleImage = GameOffset(112, 6);
  PaddleWidth = 19;
}

void ShowLives() {
  CopyBlock(kLivesStrip, kLivesStripImage, 110, 18);
  for (uint16_t i = 1; i <= Lives; ++i) {
    // With three lives the icons stand at x 128, 133 and 138.
    CopyBlock(GameOffset(static_cast<uint16_t>(123 + 5 * i), 139), kLifeIconImage, 4, 7);
  }
}

void WaitForButtonsUp() {
  while (MouseButtons() != 0) {
  }
}

void Serve() {
  while (MouseButtons() != kLeftButtonAlone) {
    HideBall(BallX, BallY);
    BallX = static_cast<int16_t>(PaddleX + kServeOffsetX);
    BallY = kServeY;
    ShowBall(BallX, BallY);
    MovePaddle();
    WaitRetraceEnd();
  }
  MouseSetPosition(static_cast<int16_t>(PaddleX), static_cast<int16_t>(PaddleMouseY));
}

// Whole pixels gathered move the ball at most one pixel per axis and frame.
int16_t Step(int16_t position, int16_t speed, uint16_t& fraction) {
  // With 14 sixteenths left over and a speed of 5, the sum 19 gives one pixel and carries 3 on.
  const auto pixels = static_cast<int16_t>(fraction / 16);
  fraction %= 16;
  return static_cast<int16_t>(speed > 0 ? position + pixels : position - pixels);
}

void Fly() {
  do {
    CheckCollisions();
    FracX = static_cast<uint16_t>(FracX + (SpeedX < 0 ? -SpeedX : SpeedX));
    FracY = static_cast<uint16_t>(FracY + (SpeedY < 0 ? -SpeedY : SpeedY));
    // This must come before BallX and BallY change, since the saved pixels belong to the old
    // position.
    HideBall(BallX, BallY);
    BallX = Step(BallX, SpeedX, FracX);
    BallY = Step(BallY, SpeedY, FracY);
    ShowBall(BallX, BallY);
    MovePaddle();
    WaitRetraceEnd();
    if (machine::KeyPressed()) BallLost = true;  // left in the buffer for the clean-up
  } while (!BallLost && !FieldCleared);
}

}  // namespace

void PlayBall() {
  BallLost = false;
  FieldCleared = false;
  ServeSpeeds();
  ResetPaddle();
  ShowLives();
  // Where the last ball ended, so that the serve's first HideBall has pixels to put back.
  ShowBall(BallX, BallY);
  // Without this wait, a button still held from before would serve the ball at once.
  WaitForButtonsUp();
  Serve();
  Fly();
  HideBall(BallX, BallY);
  WaitForButtonsUp();
  while (machine::KeyPressed()) {
    // Esc leaves one life, which the caller then takes for the lost ball, ending the game.
    if (machine::ReadKey() == kEsc) Lives = 1;
  }
}

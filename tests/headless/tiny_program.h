// A small program for the headless backend's tests, written the way the magazine is: it reads the
// first 8 bytes of the issue's .\pics\layout0.s13, draws colour bars in mode 13h, paints where the
// left button is down, draws a bar for every key typed, turns entry 0 red on the Right key, and
// ends on Esc with a goodbye and the time of day on the text console, followed by those 8 bytes.
#pragma once

void RunTinyProgram();

// Where the tiny program draws the bar of its n-th key (0-based): 4 pixels wide, rows 190-199.
constexpr int kTinyKeyBarX(int n) {
  return 4 * n;
}
constexpr int kTinyKeyBarY = 190;

// seite3.s13, "Spiele": an arcade screen: a brick wall, the ball with its trail, the paddle,
// an invader come to watch, and the high score.
#include <cmath>

#include "bitmap_font.h"
#include "menu_page.h"
#include "shading.h"

namespace art {

namespace {

// Composes a game screen in palette entries: SetColours defines them and the Draw functions pick
// shades by adding small offsets to the constants below. Those offsets are part of the layout, so
// moving or shortening a range means checking its users as well. Generate must start with the
// background, which fills the whole thumbnail; wall, invader, ball, paddle and score line are then
// laid over it. The bands are painted afterwards from the same palette.
constexpr int kBack = 32, kBackSteps = 8;                // 32..39
constexpr int kGrid = 45;                                // 45..48
constexpr int kBrick = 53;                               // 8 hues x 4 shades: 53..84
constexpr int kMetal = 85, kMetalSteps = 8;              // 85..92
constexpr int kPaddle = 93, kPaddleSteps = 8;            // 93..100
constexpr int kAlien = 101;                              // 101..104
constexpr int kScore = 105, kWhite = 106, kTrail = 107;  // 107..110: the trail, fading
constexpr int kBand = 225, kBandSteps = 24;
constexpr int kBandLight = 249, kBandDark = 250, kItemLight = 251, kItemDark = 252;

void SetColours(PaletteBuilder& p) {
  p.Ramp(kBack, kBack + kBackSteps - 1, {2, 0, 10}, {8, 0, 20});
  p.Ramp(kGrid, kGrid + 3, {8, 2, 24}, {14, 6, 34});
  // Each hue owns four neighbouring entries in a fixed order: light edge, face, dark edge, shadow.
  // DrawBrick relies on that order; hue 2, for example, takes 61..64.
  for (int h = 0; h < 8; ++h) {
    const Rgb base = Hsv(h / 8.0 + 0.98, 0.85, 0.95);
    p.Set(kBrick + 4 * h, Mix(base, {63, 63, 63}, 0.5));
    p.Set(kBrick + 4 * h + 1, base);
    p.Set(kBrick + 4 * h + 2, Mix(base, {0, 0, 0}, 0.45));
    p.Set(kBrick + 4 * h + 3, Mix(base, {0, 0, 0}, 0.75));
  }
  p.Ramp(kMetal, kMetal + kMetalSteps - 1, {14, 14, 18}, {63, 63, 63});
  p.Ramp(kPaddle, kPaddle + kPaddleSteps - 1, {4, 14, 26}, {44, 63, 63});
  p.Set(kAlien, {8, 30, 6}), p.Set(kAlien + 1, {20, 56, 12}), p.Set(kAlien + 2, {50, 63, 30});
  p.Set(kAlien + 3, {63, 10, 10});
  p.Set(kScore, {63, 56, 12});
  p.Set(kWhite, {63, 63, 63});
  p.Ramp(kTrail, kTrail + 3, {14, 8, 30}, {40, 36, 56});
  p.Gradient(kBand, kBand + kBandSteps - 1, {{14, 0, 4}, {34, 6, 8}, {18, 2, 6}});
  p.Set(kBandLight, {63, 40, 30});
  p.Set(kBandDark, {6, 0, 0});
  p.Set(kItemLight, {63, 56, 20});
  p.Set(kItemDark, {10, 4, 0});
  SetFrameColours(p, {30, 8, 0}, {63, 63, 30});
}

void DrawBackground(Canvas& c) {
  c.PaintAll([](int x, int y) {
    // The cast is needed because all returns of a lambda without a declared type must have the
    // same type, and the sum is an int.
    if (x % 11 == 5 || y % 11 == 5) return static_cast<uint8_t>(kGrid + (y > 60 ? 2 : 1));
    return DitherRamp(kBack, kBackSteps, y / 110.0, x, y);
  });
  c.FrameRect(0, 0, 110, 111, kMetal + 3);
  c.FrameRect(1, 1, 108, 109, kMetal + 6);
}

void DrawBrick(Canvas& c, int x, int y, int hue) {
  const int base = kBrick + 4 * hue;
  // The shadow goes first, one pixel right and down, so the face covers all but its last column
  // and row. These fill the one-pixel gaps left by the wall's 13 by 6 spacing.
  c.FillRect(x + 1, y + 1, 12, 5, base + 3);  // shadow
  c.FillRect(x, y, 12, 5, base + 1);
  c.HLine(x, x + 11, y, base);
  c.VLine(x, y, y + 4, base);
  c.HLine(x + 1, x + 11, y + 4, base + 2);
  c.VLine(x + 11, y + 1, y + 4, base + 2);
}

void DrawWall(Canvas& c) {
  static const char* kRows[5] = {"11111111", "11110111", "10111101", "11011011", "01100110"};
  for (int r = 0; r < 5; ++r) {
    for (int col = 0; col < 8; ++col) {
      // Integer division groups the columns by three, so the hue shifts sideways as well as per
      // row. The highest is 4 + 7 / 3 = 6. The last brick's shadow ends at column 107, just inside
      // the frame at 108.
      if (kRows[r][col] == '1') DrawBrick(c, 4 + 13 * col, 16 + 6 * r, (r + col / 3) % 8);
    }
  }
}

void DrawInvader(Canvas& c, int x0, int y0) {
  static const char* kShape[8] = {"..#.....#..", "...#...#...", "..#######..", ".##.###.##.",
                                  "###########", "#.#######.#", "#.#.....#.#", "...##.##..."};
  for (int r = 0; r < 8; ++r) {
    for (int col = 0; col < 11; ++col) {
      if (kShape[r][col] != '#') continue;
      // The shadow spills only into cells to the right and below, which come later in this order,
      // so it survives just where the neighbour is empty.
      c.FillRect(x0 + 3 * col + 1, y0 + 3 * r + 1, 3, 3, kBack);
      c.FillRect(x0 + 3 * col, y0 + 3 * r, 3, 3, kAlien + 1);
      c.Set(x0 + 3 * col, y0 + 3 * r, kAlien + 2);
      c.Set(x0 + 3 * col + 2, y0 + 3 * r + 2, kAlien);
    }
  }
  // Columns 3 and 7 of shape row 3 are holes; at three pixels a cell they start at offsets 9 and
  // 21, so the eyes fill them exactly.
  c.FillRect(x0 + 9, y0 + 9, 3, 3, kAlien + 3);  // its eyes
  c.FillRect(x0 + 21, y0 + 9, 3, 3, kAlien + 3);
}

void DrawBallAndPaddle(Canvas& c) {
  // The ball climbs from the paddle to the wall, leaving a fading trail.
  for (int i = 0; i < 8; ++i) {
    const double t = i / 8.0;
    const int x = static_cast<int>(40 + 34 * t), y = static_cast<int>(96 - 42 * t);
    // Pairs of dots share a shade, from entry 107 at the paddle to 110 near the ball. The last dot
    // is at (69, 59), short of the ball.
    c.FillRect(x, y, 2, 2, static_cast<uint8_t>(kTrail + std::min(3, i / 2)));
  }
  const int bx = 74, by = 51;
  c.FillCircle(bx + 0.5, by + 0.5, 3.2, kMetal + 3);
  c.FillCircle(bx - 0.3, by - 0.3, 2.0, kMetal + 6);
  c.Set(bx - 1, by - 1, kWhite);
  // The paddle.
  c.Paint(28, 99, 26, 5, [](int x, int y) {
    // Rows 100 and 101 are equally bright at about 0.83, and row 103 drops to about 0.17, which
    // makes the bar look round.
    const double t = 1.0 - std::abs(y - 100.5) / 3.0;
    return DitherRamp(kPaddle, kPaddleSteps, t, x, y);
  });
  // The end caps borrow the face colour of brick hue 0, so changing that hue recolours the paddle
  // too.
  c.FillRect(28, 99, 3, 5, kBrick + 4 * 0 + 1);
  c.FillRect(51, 99, 3, 5, kBrick + 4 * 0 + 1);
}

}  // namespace

Product Generate(Sources& sources) {
  MenuPage page;
  SetColours(page.palette);
  Canvas& c = page.thumbnail;
  DrawBackground(c);
  DrawWall(c);
  DrawInvader(c, 58, 62);
  DrawBallAndPaddle(c);
  const BitmapFont& font = sources.TitleFont();
  DrawText(c, font, 4, 3, ToCp437("1UP"), kWhite);
  DrawText(c, font, 20, 3, ToCp437("004711"), kScore);
  DrawText(c, font, 76, 3, ToCp437("x3"), kWhite);
  // One small paddle for each life, so the count must match the text drawn before it.
  for (int i = 0; i < 3; ++i) c.FillRect(87 + 6 * i, 7, 4, 3, kPaddle + 6);
  PaintBand(page.title_band, kBandLight, kBandDark, [](int x, int y) {
    // The sine runs through about one full wave over the band and scales the shade between 0.4 and
    // 1.
    const double t = 1.0 - std::abs(y - 6) / 9.0;
    return DitherRamp(kBand, kBandSteps, t * (0.7 + 0.3 * std::sin(x / 16.0)), x, y);
  });
  PaintBand(page.item_band, kItemLight, kItemDark, [](int x, int y) {
    return DitherRamp(kBand, kBandSteps, 0.25 + 0.4 * (1 - y / 14.0), x, y);
  });
  return AssemblePage(page);
}

}  // namespace art

// spiel.s13, the brick game's sprite sheet. The game uploads only entries 32..200 of these
// colours over the menu page's, so everything it shows keeps to 32..200 (and the grey ramp);
// 43 and 44 carry the menu's forced values so the header and footer keep their colours.
// The ball bounces off every colour but the free space 136..138.
#include <cmath>
#include <string>

#include "bitmap_font.h"
#include "lettering.h"
#include "palette.h"
#include "product.h"
#include "shading.h"

namespace art {

namespace {

constexpr int kBlack = 32, kWhite = 33, kStripText = 34, kStripDim = 35;
constexpr int kTiles = 45;                      // 23 tiles x 3 shades: 45..113
constexpr int kWall = 114, kWallSteps = 8;      // 114..121
constexpr int kPaddle = 122, kPaddleSteps = 8;  // 122..129
constexpr int kBall = 130;                      // 130..133, light to dark
constexpr int kShadow = 134, kLife = 135;
constexpr int kFree = 136;                    // 136..138: the only colours the ball flies through
constexpr int kStrip = 139, kStripSteps = 8;  // 139..146
constexpr int kEndSky = 147, kEndSkySteps = 24;  // 147..170
constexpr int kSpark = 171, kSparkSteps = 16;    // 171..186: firework hues
constexpr int kGold = 187, kGoldSteps = 8;       // 187..194
constexpr int kLifeDark = 195, kLifeLight = 196;

// The playfield's place in the sheet and its walls.
constexpr int kFieldW = 110, kFieldH = 97;
constexpr int kWallLeft = 5, kWallRight = 105, kWallTop = 4;  // free: x 5..104, y 4..96

void SetColours(PaletteBuilder& p) {
  p.MenuGreys();
  p.MenuForced();
  p.Set(kBlack, {0, 0, 0});
  p.Set(kWhite, {63, 63, 63});
  p.Set(kStripText, {63, 56, 20});
  p.Set(kStripDim, {30, 30, 40});
  // Tiles 0..7 bright hues, 8..15 their darker twins, 16..22 metals, stone and specials.
  for (int t = 0; t < 16; ++t) {
    const Rgb base = Hsv((t % 8) / 8.0 + 0.99, 0.85, t < 8 ? 1.0 : 0.6);
    p.Set(kTiles + 3 * t, Mix(base, {63, 63, 63}, 0.45));
    p.Set(kTiles + 3 * t + 1, base);
    p.Set(kTiles + 3 * t + 2, Mix(base, {0, 0, 0}, 0.55));
  }
  const Rgb specials[7][3] = {{{63, 63, 63}, {42, 44, 48}, {18, 20, 24}},  // 16 silver
                              {{63, 60, 36}, {56, 42, 8}, {28, 18, 0}},    // 17 gold
                              {{44, 42, 38}, {30, 28, 26}, {14, 13, 12}},  // 18 stone
                              {{58, 40, 26}, {42, 24, 12}, {20, 10, 4}},   // 19 bronze
                              {{34, 38, 44}, {18, 22, 28}, {6, 8, 12}},    // 20 dark steel
                              {{63, 63, 60}, {52, 52, 50}, {34, 34, 36}},  // 21 marble
                              {{63, 40, 63}, {20, 50, 63}, {40, 8, 40}}};  // 22 special
  for (int s = 0; s < 7; ++s) {
    for (int k = 0; k < 3; ++k) p.Set(kTiles + 3 * (16 + s) + k, specials[s][k]);
  }
  p.Gradient(kWall, kWall + kWallSteps - 1, {{10, 12, 20}, {40, 44, 54}, {20, 22, 30}});
  p.Gradient(kPaddle, kPaddle + kPaddleSteps - 1, {{10, 6, 30}, {40, 50, 63}, {8, 20, 40}});
  p.Set(kBall, {63, 63, 63});
  p.Set(kBall + 1, {48, 50, 56});
  p.Set(kBall + 2, {26, 28, 36});
  p.Set(kBall + 3, {8, 8, 16});
  p.Set(kShadow, {0, 0, 5});
  p.Set(kLife, {63, 20, 16});
  p.Set(kLifeDark, {34, 4, 4});
  p.Set(kLifeLight, {63, 50, 44});
  p.Set(kFree, {3, 3, 14});
  p.Set(kFree + 1, {5, 4, 19});
  p.Set(kFree + 2, {2, 2, 10});
  p.Ramp(kStrip, kStrip + kStripSteps - 1, {4, 4, 12}, {30, 32, 44});
  p.Gradient(kEndSky, kEndSky + kEndSkySteps - 1, {{0, 0, 8}, {10, 2, 24}, {30, 6, 30}});
  for (int i = 0; i < kSparkSteps; ++i) p.Set(kSpark + i, Hsv(i / 16.0, 0.6, 1.0));
  p.Gradient(kGold, kGold + kGoldSteps - 1, {{24, 14, 0}, {56, 44, 8}, {63, 63, 40}});
}

void DrawPlayfield(Canvas& c) {
  // Free space: a faint diamond pattern in the three free colours.
  c.Paint(0, 0, kFieldW, kFieldH, [](int x, int y) {
    const int d = ((x + y) / 2 + (x - y + 200) / 2) % 6;
    if ((x + 2 * y) % 11 == 0 || (x - 2 * y + 330) % 11 == 0)
      return static_cast<uint8_t>(kFree + 1);
    return static_cast<uint8_t>(d == 0 ? kFree + 2 : kFree);
  });
  // Walls: chrome pipes left, top and right; the bottom stays open.
  for (int x = 0; x < kWallLeft; ++x) {
    const int shade = std::lround((1.0 - std::abs(x - 1.5) / 3.0) * (kWallSteps - 1));
    c.VLine(x, 0, kFieldH - 1, kWall + shade);
    c.VLine(kFieldW - 1 - x, 0, kFieldH - 1, kWall + shade);
  }
  for (int y = 0; y < kWallTop; ++y) {
    const int shade = std::lround((1.0 - std::abs(y - 1.5) / 2.5) * (kWallSteps - 1));
    c.HLine(y, kFieldW - 1 - y, y, kWall + shade);
  }
  for (int y = 12; y < kFieldH; y += 16) {  // rivets on the side pipes
    c.Set(2, y, kWhite), c.Set(kFieldW - 3, y, kWhite);
  }
}

void DrawTile(Canvas& c, int t) {
  const int x0 = 112 + 9 * t, y0 = 22;
  const uint8_t light = kTiles + 3 * t, base = light + 1, dark = light + 2;
  c.FillRect(x0, y0, 8, 4, base);
  c.HLine(x0, x0 + 7, y0, light);
  c.VLine(x0, y0, y0 + 3, light);
  c.HLine(x0 + 1, x0 + 7, y0 + 3, dark);
  c.VLine(x0 + 7, y0 + 1, y0 + 3, dark);
  switch (t) {
    case 16:  // silver and gold: a shine across the face
    case 17:
      c.Set(x0 + 2, y0 + 1, light), c.Set(x0 + 3, y0 + 1, light), c.Set(x0 + 4, y0 + 2, light);
      break;
    case 18:  // stone: a grain of dark pits
      c.Set(x0 + 2, y0 + 2, dark), c.Set(x0 + 5, y0 + 1, dark);
      break;
    case 20:  // dark steel: rivets
      c.Set(x0 + 1, y0 + 1, light), c.Set(x0 + 6, y0 + 2, light);
      break;
    case 22:  // special: a chequer of its two colours
      for (int x = 1; x < 7; ++x) c.Set(x0 + x, y0 + 1 + x % 2, light);
      break;
    default:
      break;
  }
}

void DrawSprites(Canvas& c) {
  for (int t = 0; t < 23; ++t) DrawTile(c, t);
  c.FillRect(200, 83, 8, 4, kShadow);
  // The ball: 3x3, bright in the middle.
  const uint8_t ball[3][3] = {{kBall + 2, kBall + 1, kBall + 2},
                              {kBall + 1, kBall, kBall + 1},
                              {kBall + 3, kBall + 2, kBall + 3}};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) c.Set(118 + i, 44 + j, ball[j][i]);
  }
  // The paddle: a capsule with red caps.
  for (int x = 0; x < 19; ++x) {
    for (int y = 0; y < 4; ++y) {
      const int shade = y == 0 ? 6 : (y == 1 ? 4 : (y == 2 ? 2 : 0));
      uint8_t colour = static_cast<uint8_t>(kPaddle + shade);
      if (x < 3 || x > 15) colour = y == 0 ? kLifeLight : (y == 3 ? kLifeDark : kLife);
      c.Set(112 + x, 6 + y, colour);
    }
  }
  c.Set(112, 6, kStrip), c.Set(130, 6, kStrip), c.Set(112, 9, kStrip), c.Set(130, 9, kStrip);
  // A life: a little man, as lives were counted then.
  static const char* kLifeIcon[7] = {".LL.", ".LL.", "rrrr", ".rr.", ".rr.", "b..b", "b..b"};
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 4; ++x) {
      uint8_t colour = kStrip + 1;  // the recess the lives stand in
      switch (kLifeIcon[y][x]) {
        case 'r':
          colour = kLife;
          break;
        case 'L':
          colour = kLifeLight;
          break;
        case 'b':
          colour = kPaddle + 5;
          break;
        default:
          break;
      }
      c.Set(112 + x, 42 + y, colour);
    }
  }
}

void DrawLivesStrip(Canvas& c, Sources& sources) {
  const int x0 = 111, y0 = 79, w = 110, h = 18;
  c.Paint(x0, y0, w, h, [&](int x, int y) {
    return DitherRamp(kStrip, kStripSteps, 0.55 - (y - y0) / 40.0, x, y);
  });
  c.Bevel(x0, y0, w, h, kStrip + 7, kStrip);
  // The lives stand at strip x 23..41, rows 4..10; a recess holds them.
  c.FillRect(x0 + 21, y0 + 3, 22, 9, kStrip + 1);
  c.Bevel(x0 + 20, y0 + 2, 24, 11, kStrip, kStrip + 7);
  const BitmapFont& font = sources.TitleFont();
  DrawText(c, font, x0 + 4, y0 + 2, ToCp437("x"), kStripDim);
  DrawText(c, font, x0 + 47, y0 + 2, ToCp437("ZORBANOID"), kStripText);
  // The brick shadow (200..207, 83..86) lies in this strip: it sits in a dark lamp.
  c.FillRect(198, 82, 12, 6, kShadow);
  c.Bevel(197, 81, 14, 8, kStrip, kStrip + 7);
  c.FillRect(212, 83, 5, 4, kLife);
  c.Bevel(211, 82, 7, 6, kStrip, kStrip + 7);
}

void DrawEndPicture(Canvas& c, Sources& sources) {
  const int y0 = 97;
  c.Paint(0, y0, kFieldW, kFieldH, [&](int x, int y) {
    return DitherRamp(kEndSky, kEndSkySteps, (y - y0) / double(kFieldH), x, y);
  });
  // Fireworks.
  Random random(97);
  const double bursts[3][3] = {{24, y0 + 24, 0}, {84, y0 + 18, 5}, {56, y0 + 36, 10}};
  for (const auto& b : bursts) {
    for (int ray = 0; ray < 18; ++ray) {
      const double angle = ray / 18.0 * 6.2832 + random.Unit() * 0.2;
      for (int k = 3; k < 16; k += 2) {
        const int x = static_cast<int>(b[0] + k * std::cos(angle));
        const int y = static_cast<int>(b[1] + k * std::sin(angle) * 0.9);
        if (y < y0 || y >= y0 + kFieldH) continue;
        c.Set(x, y, static_cast<uint8_t>(kSpark + (static_cast<int>(b[2]) + k / 4) % kSparkSteps));
      }
    }
  }
  // The trophy.
  const double tx = 55, ty = y0 + 66;
  c.FillEllipse(tx, ty - 8, 13, 11, kGold + 4);
  c.FillRect(static_cast<int>(tx) - 13, static_cast<int>(ty) - 20, 27, 10, kGold + 5);
  c.Paint(static_cast<int>(tx) - 14, static_cast<int>(ty) - 21, 29, 24, [&](int x, int y) {
    const uint8_t here = c.At(x, y);
    if (here < kGold || here >= kGold + kGoldSteps) return here;
    return DitherRamp(kGold, kGoldSteps, 0.95 - std::abs(x - tx + 4) / 16.0, x, y);
  });
  c.FillRect(static_cast<int>(tx) - 2, static_cast<int>(ty) + 2, 5, 7, kGold + 3);
  c.FillRect(static_cast<int>(tx) - 9, static_cast<int>(ty) + 9, 19, 4, kGold + 2);
  c.FillRect(static_cast<int>(tx) - 11, static_cast<int>(ty) + 13, 23, 3, kGold + 1);
  // The words.
  const BitmapFont& font = sources.ReaderFont();
  const Canvas word = CropMask(RenderText(font, "GESCHAFFT!", 1, 1));
  LetteringStyle gold;
  gold.face = [&](int mx, int my) {
    return DitherRamp(kGold, kGoldSteps, 1.0 - (my + 0.5) / word.height() * 0.8, mx, my);
  };
  gold.outline_colour = kBlack;
  DrawLettering(c, word, (kFieldW - word.width()) / 2, y0 + 44, gold);
  const BitmapFont& small = sources.TitleFont();
  const std::string line = ToCp437("Alle 41 Level!");
  DrawText(c, small, (kFieldW - TextWidth(small, line)) / 2, y0 + 84, line, kWhite);
}

}  // namespace

Product Generate(Sources& sources) {
  Product product;
  product.format = Format::kS13;
  PaletteBuilder palette;
  SetColours(palette);
  product.palette = palette.palette();
  product.image = Canvas(320, 200, kBlack);
  DrawPlayfield(product.image);
  DrawSprites(product.image);
  DrawLivesStrip(product.image, sources);
  DrawEndPicture(product.image, sources);
  return product;
}

}  // namespace art

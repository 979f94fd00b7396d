// seite6.s13, "Leser": the editors' desk: readers' letters, a photo for the gallery, a pen.
#include <cmath>

#include "bitmap_font.h"
#include "menu_page.h"
#include "shading.h"

namespace art {

namespace {

// Stacks flat paper shapes on a wooden desk, each with its own shadow, using the palette entries
// that SetColours fills. The stacking is simply the call order in Generate: photo, postcard,
// envelope, pen, after the desk has covered the whole thumbnail. The shapes are placed for that
// order, so the envelope hides the photo's lower left edge and the postcard's left side. Changing
// the order or a position can cover writing or expose blank card.
constexpr int kWood = 45, kWoodSteps = 24;   // 45..68
constexpr int kShadow = 32;                  // 32..35: shadows on wood
constexpr int kPaper = 77, kPaperSteps = 8;  // 77..84
constexpr int kStampRed = 85, kStampBlue = 86, kStampWhite = 87, kInk = 88, kAirmail = 89;
constexpr int kSky = 90, kSkySteps = 8;                // 90..97
constexpr int kHill = 98, kHillSteps = 8;              // 98..105
constexpr int kSnow = 106, kPen = 107, kPenSteps = 6;  // 107..112
constexpr int kGoldNib = 113;
constexpr int kBand = 225, kBandSteps = 24;
constexpr int kBandLight = 249, kBandDark = 250, kItemLight = 251, kItemDark = 252;

void SetColours(PaletteBuilder& p) {
  p.Gradient(kWood, kWood + kWoodSteps - 1, {{16, 7, 2}, {32, 16, 6}, {46, 26, 12}});
  p.Ramp(kShadow, kShadow + 3, {6, 2, 0}, {12, 5, 1});
  p.Ramp(kPaper, kPaper + kPaperSteps - 1, {40, 38, 30}, {63, 62, 56});
  p.Set(kStampRed, {52, 6, 8});
  p.Set(kStampBlue, {6, 12, 44});
  p.Set(kStampWhite, {60, 58, 52});
  p.Set(kInk, {8, 10, 30});
  p.Set(kAirmail, {50, 10, 10});
  p.Ramp(kSky, kSky + kSkySteps - 1, {10, 24, 56}, {40, 52, 63});
  p.Ramp(kHill, kHill + kHillSteps - 1, {4, 14, 6}, {24, 40, 14});
  p.Set(kSnow, {63, 63, 63});
  p.Ramp(kPen, kPen + kPenSteps - 1, {2, 2, 6}, {26, 26, 40});
  p.Set(kGoldNib, {60, 48, 14});
  p.Gradient(kBand, kBand + kBandSteps - 1, {{12, 5, 1}, {28, 14, 4}, {16, 7, 2}});
  p.Set(kBandLight, {50, 36, 18});
  p.Set(kBandDark, {4, 1, 0});
  p.Set(kItemLight, {60, 58, 48});
  p.Set(kItemDark, {8, 4, 0});
  SetFrameColours(p, {30, 12, 0}, {63, 60, 44});
}

void DrawDesk(Canvas& c) {
  c.PaintAll([](int x, int y) {
    // Dividing x by much more than y stretches the noise sideways. Adding it to the row bends the
    // grain lines, which repeat about every 7 rows.
    const double warp = FractalNoise(x / 30.0, y / 6.0, 3, 61) * 6;
    const double grain = 0.5 + 0.5 * std::sin((y + warp) * 0.9 + std::sin(x / 17.0) * 1.5);
    // Here the noise is stretched the other way, which adds faint streaks across the grain.
    const double t = 0.25 + 0.45 * grain + 0.2 * FractalNoise(x / 4.0, y / 40.0, 2, 62);
    return DitherRamp(kWood, kWoodSteps, t, x, y);
  });
}

void DrawEnvelope(Canvas& c, Sources& sources) {
  const int x0 = 8, y0 = 52, w = 74, h = 46;
  c.FillRect(x0 + 3, y0 + 3, w, h, kShadow + 1);
  c.Paint(x0, y0, w, h, [&](int x, int y) {
    return DitherRamp(kPaper, kPaperSteps, 0.75 + 0.25 * (1 - (y - y0) / double(h)), x, y);
  });
  // The airmail border.
  for (int i = 0; i < w; ++i) {
    // Stripes are 3 pixels wide and begin with red: columns 0..2 red, 3..5 blue. The frame drawn
    // afterwards replaces the outermost pixel at each end.
    const uint8_t stripe = (i / 3) % 2 ? kStampBlue : kAirmail;
    c.Set(x0 + i, y0 + 1, stripe);
    c.Set(x0 + i, y0 + h - 2, stripe);
  }
  c.FrameRect(x0, y0, w, h, kPaper + 1);
  // The stamp with its perforation, and the postmark.
  const int sx = x0 + w - 18, sy = y0 + 5;
  c.FillRect(sx, sy, 13, 15, kStampWhite);
  c.FillRect(sx + 2, sy + 2, 9, 11, kStampBlue);
  c.FillCircle(sx + 6.5, sy + 7.5, 3, kStampRed);
  // Dots sit on every second pixel. The stamp's sides, 13 and 15, are both odd, so the dots meet
  // in all four corners.
  for (int i = 0; i < 13; i += 2) c.Set(sx + i, sy, kPaper + 7), c.Set(sx + i, sy + 14, kPaper + 7);
  for (int i = 0; i < 15; i += 2) c.Set(sx, sy + i, kPaper + 7), c.Set(sx + 12, sy + i, kPaper + 7);
  // Forty points on a circle of radius 7, about 44 pixels round, leave it almost closed. It
  // reaches 3 columns into the stamp and so has to be drawn after it.
  for (int a = 0; a < 40; ++a) {
    const double t = a / 40.0 * 6.283;
    c.Set(static_cast<int>(sx - 4 + 7 * std::cos(t)), static_cast<int>(sy + 9 + 7 * std::sin(t)),
          kInk);
  }
  for (int i = 0; i < 3; ++i) {
    // The wavy lines stop at column sx - 14, a little left of the postmark's ring, whose edge is
    // at sx - 11.
    for (int x = sx - 24; x < sx - 13; ++x) {
      c.Set(x, sy + 5 + 4 * i + static_cast<int>(std::lround(std::sin(x / 2.0))), kInk);
    }
  }
  // The address.
  const BitmapFont& font = sources.TitleFont();
  DrawText(c, font, x0 + 8, y0 + 18, ToCp437("An ZORBANT"), kInk);
  DrawText(c, font, x0 + 8, y0 + 27, ToCp437("Leserpost"), kInk);
  c.HLine(x0 + 8, x0 + 52, y0 + 38, kPaper + 2);
}

// A postcard from a reader, half under the envelope: a few lines in a hurried hand.
void DrawPostcard(Canvas& c) {
  const int x0 = 60, y0 = 66, w = 46, h = 36;
  c.FillRect(x0 + 3, y0 + 3, w, h, kShadow);
  c.Paint(x0, y0, w, h, [&](int x, int y) {
    // Only the lightest end of the sky ramp is used, from 0.85 upwards, so the card looks pale
    // without entries of its own.
    return DitherRamp(kSky, kSkySteps, 0.85 + 0.15 * (y - y0) / h, x, y);
  });
  c.FrameRect(x0, y0, w, h, kSky + 4);
  for (int line = 0; line < 4; ++line) {
    const int y = y0 + 9 + 7 * line;
    // The envelope will cover the card up to column 81 and its shadow up to 84, so the writing
    // starts at 84.
    for (int x = x0 + 24; x < x0 + w - 3; ++x) {
      const int wave = static_cast<int>(std::lround(1.2 * std::sin(x * 1.3 + line * 2)));
      // Dividing x by 3 gives three neighbouring columns the same hash, so gaps come in word-like
      // pieces and not as single missing dots.
      if (Hash(x / 3, line, 12) > 0.2) c.Set(x, y + wave, kInk);
    }
  }
  c.FillRect(x0 + w - 11, y0 + 3, 8, 6, kStampRed);
  c.FrameRect(x0 + w - 11, y0 + 3, 8, 6, kStampWhite);
}

void DrawPhoto(Canvas& c) {
  const int x0 = 52, y0 = 8, w = 50, h = 52;
  c.FillRect(x0 + 3, y0 + 3, w, h, kShadow);
  c.FillRect(x0, y0, w, h, kPaper + 7);
  // The border is 4 pixels wide at the top and sides and 10 at the bottom. The picture thus ends
  // at row 49, clear of the envelope that starts at 52.
  const int px = x0 + 4, py = y0 + 4, pw = w - 8, ph = h - 14;
  c.Paint(px, py, pw, ph, [&](int x, int y) {
    const double fx = (x - px) / double(pw);
    // The ridge depends on the column alone, as the noise gets a fixed second coordinate; a height
    // that varied by row would tear the skyline.
    const double ridge = 0.45 + 0.25 * std::sin(fx * 7 + 1) * std::sin(fx * 3) +
                         0.08 * FractalNoise(x / 3.0, 0, 3, 66);
    const double fy = (y - py) / double(ph);
    if (fy < ridge) return DitherRamp(kSky, kSkySteps, 1 - fy, x, y);
    // fy grows downwards, so a small ridge value is a high peak, and only those get snow, about 3
    // rows deep. With ridge at 0.3, rows 0..11 are sky, 12..14 snow and the rest hill.
    if (fy < ridge + 0.08 && ridge < 0.4) return static_cast<uint8_t>(kSnow);
    return DitherRamp(kHill, kHillSteps, 1 - (fy - ridge) * 1.6, x, y);
  });
  // Has to follow Paint, which sets each pixel of the picture.
  c.FillCircle(px + pw - 9.5, py + 8.5, 3.5, kSnow);
  c.Bevel(x0, y0, w, h, kSnow, kPaper + 3);
}

void DrawPen(Canvas& c) {
  // A fountain pen lying across the letter, drawn as a thick diagonal stroke.
  for (int i = 0; i < 56; ++i) {
    // Integer division climbs one row every 3 columns, from row 104 at the left to 86 at the
    // right.
    const int x = 30 + i, y = 104 - i / 3;
    for (int k = -2; k <= 2; ++k) {
      // The barrel is five pixels thick: a highlight just above the middle, a dark lower edge and
      // one even tone elsewhere.
      const int shade = k == -1 ? 5 : (k == 2 ? 0 : 2);
      // The shadow falls into the next column, whose barrel pixels then overwrite most of it, so
      // only a strip below the pen remains.
      c.Set(x + 1, y + k + 2, kShadow + 1);
      c.Set(x, y + k, static_cast<uint8_t>(kPen + shade));
    }
  }
  // The nib grows from 3 rows at column 25 to 4 at column 30, where it overlaps the first column
  // of the barrel.
  for (int i = 0; i < 6; ++i)
    c.VLine(25 + i, 104 - (5 - i) / 2 - 1 + 1, 106 - (5 - i) / 2 + (i / 3), kGoldNib);
  c.FillRect(70, 96, 2, 5, kGoldNib);
}

}  // namespace

Product Generate(Sources& sources) {
  MenuPage page;
  SetColours(page.palette);
  DrawDesk(page.thumbnail);
  DrawPhoto(page.thumbnail);
  DrawPostcard(page.thumbnail);
  DrawEnvelope(page.thumbnail, sources);
  DrawPen(page.thumbnail);
  PaintBand(page.title_band, kBandLight, kBandDark, [](int x, int y) {
    // The inner sine bends the grain lines along the band, and the shade stays between 0.2 and
    // 0.6.
    const double grain = 0.5 + 0.5 * std::sin(y * 1.3 + std::sin(x / 9.0) * 2);
    return DitherRamp(kBand, kBandSteps, 0.2 + 0.4 * grain, x, y);
  });
  PaintBand(page.item_band, kItemLight, kItemDark, [](int x, int y) {
    return DitherRamp(kBand, kBandSteps, 0.2 + 0.45 * (1 - y / 14.0), x, y);
  });
  return AssemblePage(page);
}

}  // namespace art

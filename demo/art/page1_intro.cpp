// seite1.s13, "Intro": the issue's disk floating over a dithered sunset and a neon grid floor.
#include <cmath>

#include "bitmap_font.h"
#include "menu_page.h"
#include "shading.h"

namespace art {

namespace {

// Entries of this page.
constexpr int kSky = 45, kSkySteps = 64;      // 45..108: night blue to glowing orange
constexpr int kGrid = 109, kGridSteps = 16;   // 109..124: neon grid, far to near
constexpr int kFloor = 125, kFloorSteps = 8;  // 125..132: the dark floor
constexpr int kSun = 141, kSunSteps = 24;     // 141..164: yellow to red
constexpr int kDisk = 173, kDiskSteps = 24;   // 173..196: the disk's blue-grey plastic
constexpr int kMetal = 197, kMetalSteps = 8;  // 197..204: the shutter
constexpr int kWhite = 205, kRed = 206, kInk = 207, kBlack = 208;
constexpr int kBand = 225, kBandSteps = 24;  // 225..248: the bands' purple
constexpr int kBandLight = 249, kBandDark = 250, kItemLight = 251, kItemDark = 252;

constexpr int kHorizon = 66;

void SetColours(PaletteBuilder& p) {
  p.Gradient(kSky, kSky + kSkySteps - 1,
             {{2, 0, 12}, {10, 2, 26}, {30, 6, 36}, {52, 14, 34}, {62, 36, 18}, {63, 52, 24}});
  p.Ramp(kGrid, kGrid + kGridSteps - 1, {22, 4, 30}, {63, 24, 60});
  p.Ramp(kFloor, kFloor + kFloorSteps - 1, {10, 0, 16}, {3, 0, 6});
  p.Gradient(kSun, kSun + kSunSteps - 1, {{63, 63, 36}, {63, 48, 10}, {63, 22, 8}, {50, 6, 20}});
  p.Gradient(kDisk, kDisk + kDiskSteps - 1, {{4, 6, 14}, {12, 16, 30}, {28, 34, 50}});
  p.Ramp(kMetal, kMetal + kMetalSteps - 1, {20, 22, 26}, {58, 60, 63});
  p.Set(kWhite, {63, 63, 60});
  p.Set(kRed, {52, 8, 10});
  p.Set(kInk, {6, 10, 34});
  p.Set(kBlack, {1, 0, 4});
  p.Gradient(kBand, kBand + kBandSteps - 1, {{6, 2, 16}, {20, 4, 30}, {12, 2, 24}});
  p.Set(kBandLight, {44, 20, 54});
  p.Set(kBandDark, {3, 0, 8});
  p.Set(kItemLight, {63, 36, 30});
  p.Set(kItemDark, {16, 2, 8});
  SetFrameColours(p, {24, 4, 30}, {63, 58, 40});
}

void DrawSkyAndSun(Canvas& c) {
  c.Paint(0, 0, 110, kHorizon, [](int x, int y) {
    return DitherRamp(kSky, kSkySteps, std::pow(y / double(kHorizon - 1), 1.3), x, y);
  });
  Random random(101);
  for (int i = 0; i < 40; ++i) {
    const int x = random.Below(110), y = random.Below(34);
    c.Set(x, y, random.Below(3) == 0 ? kWhite : kMetal + 5 + random.Below(3));
  }
  // The sun sinks into the horizon, its lower half cut by widening bands of sky.
  const double cx = 55, cy = 50, r = 25;
  for (int y = static_cast<int>(cy - r); y < kHorizon; ++y) {
    const int below = y - 34;
    if (below > 0 && below % 6 < below / 6) continue;
    for (int x = 0; x < 110; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy > r * r) continue;
      c.Set(x, y, DitherRamp(kSun, kSunSteps, (y - (cy - r)) / (2 * r), x, y));
    }
  }
}

void DrawGridFloor(Canvas& c) {
  c.Paint(0, kHorizon, 110, 111 - kHorizon, [](int x, int y) {
    const double depth = 160.0 / (y - kHorizon + 2.5);  // distance of the floor row
    const double wx = (x + 0.5 - 55) * depth / 60.0, wz = depth / 6.0;
    const double near = std::clamp(1.0 - depth / 60.0, 0.0, 1.0);
    const double fx = wx - std::floor(wx), fz = wz - std::floor(wz);
    const double line_w = 0.08;
    const double row_h = depth / 6.0 - 160.0 / (y - kHorizon + 3.5) / 6.0;  // z covered by a row
    // Far off, lines are thinner than a pixel: show the glow they would average to.
    if (row_h > 0.35 || y < kHorizon + 4) {
      return DitherRamp(kGrid, kGridSteps, 0.15 + 0.35 * (1 - near) * 0.6, x, y);
    }
    if (fx < line_w || fz < std::max(line_w, row_h))
      return DitherRamp(kGrid, kGridSteps, near, x, y);
    return DitherRamp(kFloor, kFloorSteps, 1 - near, x, y);
  });
  c.HLine(0, 109, kHorizon, kSun + 4);
}

void DrawDisk(Canvas& c, Sources& sources) {
  const int x0 = 30, y0 = 30, w = 50, h = 52;
  // Shadow on the floor, then the body with its cut corner.
  c.FillEllipse(x0 + w / 2 + 6, 100, 30, 5, kFloor + 7);
  const Point body[] = {
      {x0, y0}, {x0 + w - 5.0, y0}, {x0 + w, y0 + 5.0}, {x0 + w, y0 + h}, {x0, y0 + h}};
  c.FillPolygon(body, kDisk);
  c.Paint(x0, y0, w + 1, h + 1, [&](int x, int y) {
    const uint8_t here = c.At(x, y);
    if (here != kDisk) return here;
    const double t = 1.0 - ((x - x0) + (y - y0)) / double(w + h);
    return DitherRamp(kDisk, kDiskSteps, 0.25 + 0.75 * t, x, y);
  });
  c.HLine(x0, x0 + w - 5, y0, kDisk + kDiskSteps - 1);
  c.VLine(x0, y0, y0 + h, kDisk + kDiskSteps - 1);
  c.HLine(x0, x0 + w, y0 + h, kDisk);
  c.VLine(x0 + w, y0 + 5, y0 + h, kDisk);
  // The metal shutter with its window.
  c.Paint(x0 + 12, y0, 26, 18, [&](int x, int y) {
    return DitherRamp(kMetal, kMetalSteps, 0.3 + 0.7 * (1.0 - (x - x0 - 12) / 26.0), x, y);
  });
  c.FillRect(x0 + 28, y0 + 3, 6, 12, kBlack);
  c.VLine(x0 + 12, y0, y0 + 17, kMetal + 7);
  c.HLine(x0 + 12, x0 + 37, y0 + 17, kMetal);
  // The label, with the magazine's name.
  c.FillRect(x0 + 5, y0 + 22, w - 10, h - 24, kWhite);
  c.FillRect(x0 + 5, y0 + 22, w - 10, 4, kRed);
  const BitmapFont& font = sources.TitleFont();
  const std::string name = ToCp437("ZORBANT");
  DrawText(c, font, x0 + 5 + (w - 10 - TextWidth(font, name)) / 2, y0 + 27, name, kInk);
  const std::string issue = ToCp437("1/95");
  DrawText(c, font, x0 + 5 + (w - 10 - TextWidth(font, issue)) / 2, y0 + 37, issue, kRed);
  c.Set(x0 + 3, y0 + h - 3, kBlack), c.Set(x0 + 4, y0 + h - 3, kBlack);
  c.Set(x0 + w - 4, y0 + h - 3, kBlack), c.Set(x0 + w - 3, y0 + h - 3, kBlack);
}

}  // namespace

Product Generate(Sources& sources) {
  MenuPage page;
  SetColours(page.palette);
  DrawSkyAndSun(page.thumbnail);
  DrawGridFloor(page.thumbnail);
  DrawDisk(page.thumbnail, sources);
  PaintBand(page.title_band, kBandLight, kBandDark, [](int x, int y) {
    const double t = 0.5 + 0.5 * std::sin(x / 104.0 * 3.14159);
    return DitherRamp(kBand, kBandSteps, t * (1 - std::abs(y - 7) / 14.0), x, y);
  });
  PaintBand(page.item_band, kItemLight, kItemDark, [](int x, int y) {
    return DitherRamp(kBand, kBandSteps, 0.2 + 0.5 * (1 - y / 14.0), x, y);
  });
  return AssemblePage(page);
}

}  // namespace art

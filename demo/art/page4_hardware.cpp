// seite4.s13, "Hardware": a close-up of a mainboard: traces under green solder mask, a
// processor with its pins and print, capacitors and vias.
#include <cmath>

#include "bitmap_font.h"
#include "menu_page.h"
#include "shading.h"

namespace art {

namespace {

// Builds a circuit board in layers of palette entries whose colours SetColours defines. DrawBoard
// must run first, because it fills the whole thumbnail before scattering traces and vias; the
// processor then hides whatever lies beneath it, and the capacitors go on top of the corners. The
// geometry of board and processor is tied together by plain numbers: traces start at 24 and 85,
// right beside the pins of a chip spanning 28..81. Moving or resizing the chip means changing both
// functions.
constexpr int kBoard = 32, kBoardSteps = 8;  // 32..39
constexpr int kTrace = 45, kTraceSteps = 4;  // 45..48
constexpr int kGold = 53, kGoldSteps = 8;    // 53..60
constexpr int kChip = 61, kChipSteps = 16;   // 61..76
constexpr int kPin = 77, kPinSteps = 8;      // 77..84
constexpr int kPrint = 85, kHole = 86;
constexpr int kCap = 87, kCapSteps = 8;  // 87..94
constexpr int kBand = 225, kBandSteps = 24;
constexpr int kBandLight = 249, kBandDark = 250, kItemLight = 251, kItemDark = 252;

void SetColours(PaletteBuilder& p) {
  p.Ramp(kBoard, kBoard + kBoardSteps - 1, {0, 12, 6}, {4, 24, 12});
  p.Ramp(kTrace, kTrace + kTraceSteps - 1, {6, 28, 12}, {20, 44, 22});
  p.Gradient(kGold, kGold + kGoldSteps - 1, {{30, 20, 4}, {56, 44, 12}, {63, 60, 40}});
  p.Ramp(kChip, kChip + kChipSteps - 1, {4, 4, 6}, {26, 26, 30});
  p.Ramp(kPin, kPin + kPinSteps - 1, {24, 24, 26}, {63, 63, 63});
  p.Set(kPrint, {54, 54, 50});
  p.Set(kHole, {1, 3, 2});
  p.Ramp(kCap, kCap + kCapSteps - 1, {2, 6, 26}, {30, 44, 63});
  p.Gradient(kBand, kBand + kBandSteps - 1, {{0, 10, 4}, {4, 26, 12}, {0, 14, 6}});
  p.Set(kBandLight, {26, 50, 30});
  p.Set(kBandDark, {0, 4, 0});
  p.Set(kItemLight, {60, 50, 20});
  p.Set(kItemDark, {8, 6, 0});
  SetFrameColours(p, {20, 14, 0}, {63, 63, 40});
}

// The half-pixel offset centres the disc on the middle of pixel (x, y), so the hole sits in its
// centre and the highlight up and to the left.
void DrawVia(Canvas& c, int x, int y) {
  c.FillCircle(x + 0.5, y + 0.5, 2.3, kGold + 4);
  c.Set(x, y, kHole);
  c.Set(x - 1, y - 1, kGold + 7);
}

// A trace runs straight, bends by 45 degrees once and ends in a via.
void DrawTrace(Canvas& c, int x, int y, int dx, int dy, int first, int bend_dx, int bend_dy,
               int second) {
  // x and y are the function's own copies and keep moving through both loops, so the second leg
  // starts where the first stops and the via lands at the end.
  for (int i = 0; i < first; ++i, x += dx, y += dy) c.FillRect(x, y, 2, 2, kTrace + 2);
  for (int i = 0; i < second; ++i, x += bend_dx, y += bend_dy) c.FillRect(x, y, 2, 2, kTrace + 2);
  DrawVia(c, x, y);
}

void DrawBoard(Canvas& c) {
  c.PaintAll([](int x, int y) {
    const double n = FractalNoise(x / 9.0, y / 9.0, 3, 44);
    return DitherRamp(kBoard, kBoardSteps, 0.25 + 0.55 * n, x, y);
  });
  Random random(404);
  // Traces leave the processor on all four sides.
  for (int i = 0; i < 9; ++i) {
    const int p = 33 + 5 * i;
    // The result is -1, 0 or 1, and 0 lets the trace run on without a bend. The four traces of
    // this pass share it, mirrored on opposite sides.
    const int bend = random.Below(3) - 1;
    DrawTrace(c, p, 24, 0, -1, 4 + random.Below(8), bend, -1, 6 + random.Below(10));
    DrawTrace(c, p, 85, 0, 1, 4 + random.Below(8), -bend, 1, 6 + random.Below(10));
    DrawTrace(c, 24, p, -1, 0, 4 + random.Below(8), -1, bend, 6 + random.Below(10));
    DrawTrace(c, 85, p, 1, 0, 4 + random.Below(8), 1, -bend, 6 + random.Below(10));
  }
  // The ranges keep centres at least 4 pixels from every edge, enough for the 2.3 radius. Vias
  // that fall under the chip are covered later.
  for (int i = 0; i < 12; ++i) DrawVia(c, 4 + random.Below(102), 4 + random.Below(103));
}

void DrawProcessor(Canvas& c, Sources& sources) {
  const int x0 = 28, y0 = 28, size = 54;
  c.FillRect(x0 + 3, y0 + 3, size, size, kBoard);  // shadow on the board
  // Pins on every side.
  for (int i = 0; i < 12; ++i) {
    // p serves as a column for the upper and lower pins and as a row for the side pins, which
    // works only while x0 equals y0.
    const int p = x0 + 4 + 4 * i;
    // Each pin is 4 long, and its inner pixel lies under the body painted next, so no gap can open
    // between them.
    c.FillRect(p, y0 - 3, 2, 4, kPin + 5);
    c.FillRect(p, y0 + size - 1, 2, 4, kPin + 3);
    c.FillRect(x0 - 3, p, 4, 2, kPin + 5);
    c.FillRect(x0 + size - 1, p, 4, 2, kPin + 3);
  }
  c.Paint(x0, y0, size, size, [&](int x, int y) {
    // t drops from 1 at the upper left to about 0.02 at the lower right; the hash adds a fine
    // grain to the plastic.
    const double t = 1.0 - ((x - x0) + (y - y0)) / (2.0 * size);
    return DitherRamp(kChip, kChipSteps, 0.2 + 0.5 * t + 0.1 * Hash(x, y, 9), x, y);
  });
  c.Bevel(x0, y0, size, size, kChip + 15, kChip);
  // The gold lid, and the print.
  c.Paint(x0 + 12, y0 + 10, 30, 20, [&](int x, int y) {
    return DitherRamp(kGold, kGoldSteps, 0.3 + 0.6 * (1 - (y - y0 - 10) / 20.0), x, y);
  });
  c.Bevel(x0 + 12, y0 + 10, 30, 20, kGold + 7, kGold);
  c.FillCircle(x0 + 5.5, y0 + 5.5, 1.8, kChip + 2);
  const BitmapFont& font = sources.TitleFont();
  const std::string model = ToCp437("486DX2"), speed = ToCp437("66MHz");
  DrawText(c, font, x0 + (size - TextWidth(font, model)) / 2, y0 + 31, model, kPrint);
  DrawText(c, font, x0 + (size - TextWidth(font, speed)) / 2, y0 + 41, speed, kChip + 12);
}

void DrawCapacitor(Canvas& c, double x, double y) {
  // Each smaller and lighter disc moves further up and left while the shadow moves down and right,
  // so the flat circles read as a domed can.
  c.FillCircle(x + 1.5, y + 1.5, 6.5, kBoard);
  c.FillCircle(x, y, 6.5, kCap + 2);
  c.FillCircle(x - 1, y - 1, 5, kCap + 4);
  c.FillCircle(x - 2, y - 2, 2, kCap + 7);
  c.Line(static_cast<int>(x - 3), static_cast<int>(y + 3), static_cast<int>(x + 3),
         static_cast<int>(y - 3), kPin + 6);
}

}  // namespace

Product Generate(Sources& sources) {
  MenuPage page;
  SetColours(page.palette);
  DrawBoard(page.thumbnail);
  DrawProcessor(page.thumbnail, sources);
  DrawCapacitor(page.thumbnail, 12, 98);
  DrawCapacitor(page.thumbnail, 98, 12);
  DrawCapacitor(page.thumbnail, 97, 98);
  PaintBand(page.title_band, kBandLight, kBandDark, [](int x, int y) {
    // Leaves 7 columns free and then fills 14: columns 0..6 are blank and 7..20 carry the line,
    // repeating every 21.
    const bool trace = y == 11 && (x / 7) % 3 != 0;
    if (trace) return static_cast<uint8_t>(kBand + 12);
    return DitherRamp(kBand, kBandSteps, 0.15 + 0.55 * (1 - std::abs(y - 6) / 8.0), x, y);
  });
  PaintBand(page.item_band, kItemLight, kItemDark, [](int x, int y) {
    return DitherRamp(kBand, kBandSteps, 0.2 + 0.4 * (1 - y / 14.0), x, y);
  });
  return AssemblePage(page);
}

}  // namespace art

// seite2.s13, "Szene": what a demo shows in its first second: a starfield, copper bars,
// a flat-shaded cube and a sine scroller.
#include <array>
#include <cmath>

#include "bitmap_font.h"
#include "lettering.h"
#include "menu_page.h"
#include "shading.h"

namespace art {

namespace {

// Builds the page picture from palette entries, not colours: SetColours gives the entries below
// their colours and the Draw functions write only those numbers, so both sides must keep sharing
// these constants. Generate works from back to front on one thumbnail, stars and bars first, then
// the cube, then the lettering, and each layer overwrites what it meets. The two bands are
// separate canvases that share the palette. AssemblePage comes last, once the palette and all
// three canvases are filled.
constexpr int kSpace = 32, kSpaceSteps = 8;  // 32..39: the black-blue of space
constexpr int kStar = 45, kStarSteps = 16;   // 45..60
constexpr int kBarSteps = 16;
constexpr int kBars[3] = {61, 77, 93};  // red, blue and green copper bars
constexpr int kFaceSteps = 10;
constexpr int kFaces[3] = {109, 119, 129};  // the cube's three visible sides
constexpr int kEdge = 139;
constexpr int kRainbow = 141, kRainbowSteps = 32;
constexpr int kShadow = 173;
constexpr int kBand = 225, kBandSteps = 24;
constexpr int kBandLight = 249, kBandDark = 250, kItemLight = 251, kItemDark = 252;

void SetColours(PaletteBuilder& p) {
  p.Ramp(kSpace, kSpace + kSpaceSteps - 1, {0, 0, 4}, {2, 2, 12});
  p.Ramp(kStar, kStar + kStarSteps - 1, {8, 8, 16}, {63, 63, 63});
  const Rgb bar_mid[3] = {{63, 44, 16}, {30, 50, 63}, {36, 63, 30}};
  const Rgb bar_edge[3] = {{20, 0, 4}, {0, 4, 24}, {0, 16, 4}};
  for (int b = 0; b < 3; ++b) {
    // The last stop is nearly white, so the top entry of a bar is a highlight and the pure hue
    // sits lower in the ramp.
    p.Gradient(kBars[b], kBars[b] + kBarSteps - 1, {bar_edge[b], bar_mid[b], {63, 63, 56}});
  }
  const Rgb faces[3] = {{0, 44, 56}, {50, 10, 52}, {60, 52, 8}};
  for (int f = 0; f < 3; ++f) {
    p.Ramp(kFaces[f], kFaces[f] + kFaceSteps - 1, Mix(faces[f], {0, 0, 0}, 0.55),
           Mix(faces[f], {63, 63, 63}, 0.45));
  }
  p.Set(kEdge, {63, 63, 63});
  // Hues run from 0 to 31/32 and stop one step short of the first, so the scroller can wrap from
  // entry 172 back to 141 without a doubled colour.
  for (int i = 0; i < kRainbowSteps; ++i) p.Set(kRainbow + i, Hsv(i / 32.0, 0.75, 1.0));
  p.Set(kShadow, {0, 0, 0});
  p.Gradient(kBand, kBand + kBandSteps - 1, {{0, 4, 10}, {2, 14, 26}, {0, 6, 14}});
  p.Set(kBandLight, {20, 44, 60});
  p.Set(kBandDark, {0, 0, 4});
  p.Set(kItemLight, {30, 60, 40});
  p.Set(kItemDark, {0, 6, 2});
  SetFrameColours(p, {0, 16, 8}, {40, 63, 56});
}

void DrawSpaceAndBars(Canvas& c) {
  c.PaintAll([](int x, int y) { return DitherRamp(kSpace, kSpaceSteps, y / 110.0, x, y); });
  Random random(202);
  for (int i = 0; i < 90; ++i) {
    const int layer = random.Below(3);
    const int x = random.Below(110), y = random.Below(111);
    // Layers 0, 1 and 2 give entries 49..50, 54..55 and 59..60, so the brightest star lands
    // exactly on the last entry of the ramp.
    const uint8_t colour = static_cast<uint8_t>(kStar + 4 + 5 * layer + random.Below(2));
    c.Set(x, y, colour);
    if (layer == 2) c.Set(x - 1, y, kStar + 3), c.Set(x - 2, y, kStar + 1);  // streaks
  }
  const int centres[3] = {12, 26, 88};
  for (int b = 0; b < 3; ++b) {
    for (int y = centres[b] - 7; y <= centres[b] + 7; ++y) {
      // t falls from 1 on the centre row to 1/15 seven rows away, so a bar uses offsets 15 down to
      // 1. The bars at 12 and 26 both reach row 19, where the later one wins.
      const double t = 1.0 - std::abs(y - centres[b]) / 7.5;
      c.HLine(0, 109, y, static_cast<uint8_t>(kBars[b] + std::lround(t * (kBarSteps - 1))));
    }
  }
}

struct Vec {
  double x, y, z;
};

// Turns v about the x axis by ax and then the result about the y axis by ay, both in radians.
// Swapping the two turns would give a different pose.
Vec Rotate(Vec v, double ax, double ay) {
  const Vec a{v.x, v.y * std::cos(ax) - v.z * std::sin(ax),
              v.y * std::sin(ax) + v.z * std::cos(ax)};
  return {a.x * std::cos(ay) + a.z * std::sin(ay), a.y, -a.x * std::sin(ay) + a.z * std::cos(ay)};
}

// A point is inside when it lies on the same side of all four edges, whichever way the corners
// run. A cross product of zero is neutral, so points on the outline count as inside. The corners
// must follow the outline of a convex shape in order.
bool InsideConvex(const std::array<Point, 4>& q, double x, double y) {
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    const Point a = q[i], b = q[(i + 1) % 4];
    const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    if (s != 0 && sign != 0 && s != sign) return false;
    if (s != 0) sign = s;
  }
  return true;
}

void DrawCube(Canvas& c) {
  const double ax = 0.55, ay = 0.7, size = 21, cx = 55, cy = 50, eye = 4.5;
  const Vec corner[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                         {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  const int sides[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7},
                           {1, 5, 6, 2}, {4, 5, 1, 0}, {3, 2, 6, 7}};
  Vec world[8];
  Point screen[8];
  for (int i = 0; i < 8; ++i) {
    world[i] = Rotate(corner[i], ax, ay);
    // Corners lie about 1.73 from the centre, so with eye at 4.5 the divisor stays above 2.7. An
    // eye distance close to 1.73 could bring it to zero.
    const double s = size * eye / (eye + world[i].z);  // perspective
    screen[i] = {cx + world[i].x * s, cy + world[i].y * s};
  }
  const Vec light{-0.4, -0.7, -0.6};
  int face_no = 0;
  for (const auto& side : sides) {
    const Point a = screen[side[0]], b = screen[side[1]], d = screen[side[2]];
    const double facing = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
    if (facing >= 0) continue;
    const Vec u{world[side[1]].x - world[side[0]].x, world[side[1]].y - world[side[0]].y,
                world[side[1]].z - world[side[0]].z};
    const Vec v{world[side[2]].x - world[side[0]].x, world[side[2]].y - world[side[0]].y,
                world[side[2]].z - world[side[0]].z};
    // An edge and a diagonal of the side span its plane, so their cross product is perpendicular
    // to it. Its length is divided out below.
    Vec n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // The absolute value makes the normal's direction irrelevant, and the 0.3 keeps a side lit
    // edge-on from going black.
    const double lit = 0.3 + 0.7 * std::abs(n.x * light.x + n.y * light.y + n.z * light.z) / len;
    const std::array<Point, 4> quad = {screen[side[0]], screen[side[1]], screen[side[2]],
                                       screen[side[3]]};
    // The counter advances only for sides that are drawn, so these take the ramps at 109, 119 and
    // 129 in turn.
    const int ramp = kFaces[face_no++ % 3];
    // Each side brightens towards its first corner, as if the light had a place.
    const double diagonal = std::hypot(quad[2].x - quad[0].x, quad[2].y - quad[0].y);
    c.Paint(10, 10, 90, 90, [&](int x, int y) {
      // The whole box is repainted for each side, so pixels outside the quad must get their
      // present value back or earlier layers would be lost.
      if (!InsideConvex(quad, x + 0.5, y + 0.5)) return c.At(x, y);
      const double near = 1 - std::hypot(x - quad[0].x, y - quad[0].y) / diagonal;
      return DitherRamp(ramp, kFaceSteps, lit * (0.7 + 0.3 * near), x, y);
    });
    for (int i = 0; i < 4; ++i) {
      const Point p0 = quad[i], p1 = quad[(i + 1) % 4];
      c.Line(std::lround(p0.x), std::lround(p0.y), std::lround(p1.x), std::lround(p1.y), kEdge);
    }
  }
}

void DrawScroller(Canvas& c, Sources& sources) {
  const Canvas text = ScaleMask(CropMask(RenderText(sources.ReaderFont(), "SZENE", 1, 1)), 2, 2);
  const int x0 = (110 - text.width()) / 2;
  for (int i = 0; i < text.width(); ++i) {
    // The wave moves a column by up to 4 rows and repeats about every 57 columns; column 14, for
    // example, gets the full 4.
    const int dy = static_cast<int>(std::lround(4 * std::sin(i / 9.0)));
    for (int j = 0; j < text.height(); ++j) {
      if (!text.At(i, j)) continue;
      // The shadow falls one column to the right, which the next pass paints, so letters cover it
      // and it shows only beside them. Drawing all shadows after the letters would darken the
      // text.
      c.Set(x0 + i + 1, 88 + j + dy + 1, kShadow);
    }
    for (int j = 0; j < text.height(); ++j) {
      if (!text.At(i, j)) continue;
      c.Set(x0 + i, 88 + j + dy, static_cast<uint8_t>(kRainbow + (i + j) % kRainbowSteps));
    }
  }
}

}  // namespace

Product Generate(Sources& sources) {
  MenuPage page;
  SetColours(page.palette);
  DrawSpaceAndBars(page.thumbnail);
  DrawCube(page.thumbnail);
  DrawScroller(page.thumbnail, sources);
  PaintBand(page.title_band, kBandLight, kBandDark, [](int x, int y) {
    // The brightest colours lie inside the ramp, not at its end, so the row with the largest t is
    // not simply the lightest one.
    const double t = 1.0 - std::abs(y - 7) / 8.0;
    return DitherRamp(kBand, kBandSteps, t * (0.55 + 0.45 * x / 103.0), x, y);
  });
  PaintBand(page.item_band, kItemLight, kItemDark, [](int x, int y) {
    return DitherRamp(kBand, kBandSteps, 0.15 + 0.45 * (1 - y / 14.0), x, y);
  });
  return AssemblePage(page);
}

}  // namespace art

// P005.bcl, 320x200: the magazine's own test card: grid, circle, colour bars, grey steps,
// gratings and the name box.
#include <cmath>
#include <string>

#include "bitmap_font.h"
#include "palette.h"
#include "product.h"

namespace art {

namespace {

// The values are palette entries, shared by SetColours and the drawing. kSteps is 11 and its ramp
// takes 11..18, so a new colour has to go before it.
enum : uint8_t {
  kBlack,
  kWhite,
  kGrey,
  kDarkGrey,
  kLightGrey,
  kYellow,
  kCyan,
  kGreen,
  kMagenta,
  kRed,
  kBlue,
  kSteps  // kSteps..kSteps+7: eight grey steps
};

void SetColours(PaletteBuilder& p) {
  p.Set(kBlack, {0, 0, 0});
  p.Set(kWhite, {63, 63, 63});
  p.Set(kGrey, {32, 32, 32});
  p.Set(kDarkGrey, {18, 18, 18});
  p.Set(kLightGrey, {46, 46, 46});
  p.Set(kYellow, {60, 60, 0});
  p.Set(kCyan, {0, 60, 60});
  p.Set(kGreen, {0, 60, 0});
  p.Set(kMagenta, {60, 0, 60});
  p.Set(kRed, {60, 0, 0});
  p.Set(kBlue, {0, 0, 60});
  p.Ramp(kSteps, kSteps + 7, {0, 0, 0}, {63, 63, 63});
}

}  // namespace

Product Generate(Sources& sources) {
  Product product;
  product.format = Format::kBcl;
  PaletteBuilder palette;
  SetColours(palette);
  product.palette = palette.palette();
  product.image = Canvas(320, 200, kGrey);
  Canvas& c = product.image;
  const BitmapFont& font = sources.ReaderFont();

  // The grid, and the border chequers.
  for (int x = 0; x < 320; x += 20) c.VLine(x + 10, 0, 199, kWhite);
  for (int y = 0; y < 200; y += 20) c.HLine(0, 319, y + 10, kWhite);
  for (int i = 0; i < 32; ++i) {
    c.FillRect(10 * i, 0, 10, 4, i % 2 ? kBlack : kWhite);
    c.FillRect(10 * i, 196, 10, 4, i % 2 ? kWhite : kBlack);
  }
  // These columns are drawn after the rows and so own the corners: the top left one ends black
  // although the top row starts white there.
  for (int i = 0; i < 20; ++i) {
    c.FillRect(0, 10 * i, 4, 10, i % 2 ? kWhite : kBlack);
    c.FillRect(316, 10 * i, 4, 10, i % 2 ? kBlack : kWhite);
  }
  // Side bars outside the circle.
  const uint8_t side[4] = {kRed, kGreen, kBlue, kYellow};
  for (int i = 0; i < 4; ++i) {
    c.FillRect(24, 40 + 30 * i, 26, 26, side[i]);
    // The right side runs through the list backwards, so yellow stands opposite red.
    c.FillRect(270, 40 + 30 * i, 26, 26, side[3 - i]);
  }
  // The circle with its contents.
  const double cx = 160, cy = 100, r = 92;
  // The white disc is two pixels larger and stays visible as a rim around the dark grey one.
  c.FillCircle(cx, cy, r + 2, kWhite);
  c.FillCircle(cx, cy, r, kDarkGrey);
  // The half pixel measures from the pixel's centre.
  const auto inside = [&](int x, int y) { return std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r; };
  // Paints rows y0 up to but not including y1, clipped to the circle. Columns 60..259 are enough,
  // as the circle spans only 68..252.
  const auto band = [&](int y0, int y1, auto shade) {
    for (int y = y0; y < y1; ++y) {
      for (int x = 60; x < 260; ++x) {
        if (inside(x, y)) c.Set(x, y, shade(x, y));
      }
    }
  };
  band(10, 36, [](int x, int) { return x < 160 ? kBlack : kWhite; });
  const uint8_t bars[8] = {kWhite, kYellow, kCyan, kGreen, kMagenta, kRed, kBlue, kBlack};
  // Eight bars of 25 columns fill the width: x 60 gives bar 0 and x 259 gives 199 / 25 = 7.
  band(36, 80, [&](int x, int) { return bars[std::clamp((x - 60) / 25, 0, 7)]; });
  band(80, 100,
       [](int x, int) { return static_cast<uint8_t>(kSteps + std::clamp((x - 60) / 25, 0, 7)); });
  band(100, 124, [](int x, int) {
    const int group = (x - 60) / 40;  // ever finer stripes
    // Each group of 40 columns has its own stripe width, from 6 pixels at x 60 down to 2 from x
    // 220.
    const int period = std::max(1, 6 - group);
    return ((x / period) % 2) ? kWhite : kBlack;
  });
  band(124, 160, [](int x, int) { return x < 160 ? kRed : kBlue; });
  band(160, 192, [](int, int) { return kGrey; });
  // Centre cross.
  c.HLine(150, 170, 142, kWhite);
  c.VLine(160, 132, 152, kWhite);
  // The name boxes.
  const auto box = [&](const std::string& text, int y) {
    // Leaves six pixels of margin on either side of the text.
    const int w = TextWidth(font, text) + 12;
    c.FillRect(160 - w / 2, y, w, 16, kBlack);
    c.FrameRect(160 - w / 2, y, w, 16, kWhite);
    DrawText(c, font, 160 - w / 2 + 6, y + 2, text, kWhite);
  };
  box("ZORBANT", 18);
  box("TESTBILD 1/95", 164);
  return product;
}

}  // namespace art

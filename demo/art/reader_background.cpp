// layout1.new, the reader's 640x480 screen in 16 colours. The program draws text in colour 15
// (or the ink of a colour code) on colour 0, so entry 0 is the panel's dark blue and every
// other entry but 8 is a legible ink on it. Labels and the title are OR-ed onto colour 0
// places; the scroll thumb adds bit 2 to its track, so the track keeps to entries with bit 2
// clear (0 and 8), which become the thumb's red 4 and 12.
#include <cmath>
#include <string>

#include "bitmap_font.h"
#include "lettering.h"
#include "palette.h"
#include "product.h"
#include "shading.h"

namespace art {

namespace {

enum : uint8_t {
  kPanel = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLight = 7,
  kDark = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15
};

void SetColours(PaletteBuilder& p) {
  const Rgb colours[16] = {{0, 0, 12},   {24, 32, 63}, {16, 50, 16}, {10, 44, 48},
                           {46, 12, 14}, {46, 20, 50}, {50, 34, 10}, {42, 42, 46},
                           {12, 12, 20}, {34, 42, 63}, {30, 63, 30}, {30, 60, 63},
                           {63, 32, 30}, {63, 36, 63}, {63, 63, 24}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) p.Set(i, colours[i]);
}

void DrawBackground(Canvas& c) {
  // Dark brushed metal in the two colours that are never ink.
  c.PaintAll([](int x, int y) {
    const double streak = 0.45 + 0.3 * FractalNoise(x / 80.0, y / 2.0, 2, 17);
    return DitherPick(kPanel, kDark, streak, x, y);
  });
}

void SunkenPanel(Canvas& c, int x, int y, int w, int h) {
  c.FillRect(x, y, w, h, kPanel);
  c.Bevel(x - 1, y - 1, w + 2, h + 2, kPanel, kLight);
  c.Bevel(x - 2, y - 2, w + 4, h + 4, kDark, kWhite);
}

void RaisedBox(Canvas& c, int x, int y, int w, int h, uint8_t face) {
  c.FillRect(x, y, w, h, face);
  c.Bevel(x, y, w, h, kWhite, kPanel);
  c.Bevel(x + 1, y + 1, w - 2, h - 2, kLight, kDark);
}

void DrawSideLogo(Canvas& c, const BitmapFont& font) {
  static const uint8_t kChrome[] = {kWhite, kLightCyan, kLight,     kCyan, kDark,
                                    kBlue,  kLightBlue, kLightCyan, kWhite};
  const std::string name = "ZORBANT";
  for (size_t i = 0; i < name.size(); ++i) {
    const Canvas letter = ScaleMask(CropMask(RenderText(font, name.substr(i, 1))), 5, 4);
    const int x = 52 - letter.width() / 2, y = 22 + static_cast<int>(i) * 50;
    LetteringStyle chrome;
    chrome.face = [&](int, int my) { return kChrome[std::min(8, my * 9 / letter.height())]; };
    chrome.outline_colour = kBlue;
    chrome.outline_width = 2;
    chrome.shadow_colour = kPanel;
    chrome.shadow_dx = 4;
    chrome.shadow_dy = 4;
    DrawLettering(c, letter, x, y, chrome);
  }
}

void DrawScrollTrack(Canvas& c, const BitmapFont& small) {
  // Rows 47..346 of x 568..607 are the thumb's track.
  RaisedBox(c, 556, 14, 64, 352, kDark);
  c.FillRect(566, 45, 44, 304, kPanel);
  c.Bevel(565, 44, 46, 306, kPanel, kWhite);
  c.FillRect(568, 47, 40, 300, kDark);
  c.VLine(568, 47, 346, kPanel);
  c.VLine(607, 47, 346, kPanel);
  for (int y = 52; y < 346; y += 10) c.HLine(584, 591, y, kPanel);  // grip marks
  DrawText(c, small, 586, 22, ToCp437("Anf."), kLight);
  DrawText(c, small, 586, 353, ToCp437("Ende"), kLight);
}

void DrawButtonStrip(Canvas& c, const BitmapFont& font, const BitmapFont& small) {
  RaisedBox(c, 4, 428, 632, 48, kDark);
  // Picture buttons 1..5: the program ORs their digits onto colour 0 at x 16b, rows 448..459.
  DrawText(c, small, 18, 430, ToCp437("Bilder"), kLight);
  const int picture_x[6] = {13, 29, 45, 61, 77, 101};
  for (int b = 0; b < 5; ++b) {
    const int x0 = picture_x[b], x1 = picture_x[b + 1] - 1;
    c.FillRect(x0 + 1, 443, x1 - x0 - 1, 22, kPanel);
    c.Bevel(x0, 442, x1 - x0 + 1, 24, kWhite, kPanel);
  }
  // The scrolling and closing buttons, each labelled with what it does.
  struct Button {
    int x0, x1;
    const char* label;
    uint8_t ink;
  };
  const Button buttons[5] = {{121, 200, "▲ Zeile", kWhite},
                             {201, 280, "▼ Zeile", kWhite},
                             {281, 360, "Schließen", kYellow},
                             {361, 440, "▲ Seite", kWhite},
                             {441, 520, "▼ Seite", kWhite}};
  for (const Button& b : buttons) {
    c.Paint(b.x0 + 2, 436, b.x1 - b.x0 - 3, 32,
            [](int x, int y) { return DitherPick(kDark, kLight, 0.55 - (y - 436) / 40.0, x, y); });
    c.Bevel(b.x0 + 1, 435, b.x1 - b.x0 - 1, 34, kWhite, kPanel);
    const std::string label = ToCp437(b.label);
    const int tx = b.x0 + (b.x1 - b.x0 + 1 - TextWidth(font, label)) / 2;
    DrawText(c, font, tx + 1, 447, label, kPanel);
    DrawText(c, font, tx, 446, label, b.ink);
  }
  // The corner: the magazine's name.
  const std::string name = "ZORBANT";
  DrawText(c, font, 552, 441, name, kPanel);
  DrawText(c, font, 551, 440, name, kLightCyan);
  DrawText(c, small, 560, 454, ToCp437("Nr. 1/95"), kLight);
}

}  // namespace

Product Generate(Sources& sources) {
  Product product;
  product.format = Format::kPlanar;
  PaletteBuilder palette;
  SetColours(palette);
  product.palette = palette.palette();
  product.image = Canvas(640, 480, kPanel);
  Canvas& c = product.image;
  const BitmapFont& font = sources.ReaderFont();
  const BitmapFont& small = sources.TitleFont();

  DrawBackground(c);
  // The text panel: 24 lines at x 112..527, rows 10..366.
  SunkenPanel(c, 106, 5, 428, 367);
  DrawSideLogo(c, font);
  DrawScrollTrack(c, small);
  // The title bar: the program ORs the title onto colour 0 from x 168, rows 404..417.
  SunkenPanel(c, 164, 398, 472, 24);
  DrawText(c, small, 112, 404, ToCp437("Artikel:"), kLight);
  DrawButtonStrip(c, font, small);
  return product;
}

}  // namespace art

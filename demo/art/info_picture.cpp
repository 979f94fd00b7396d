// layout4.s13, the info screen: a mock "system analysis" window whose findings the program
// rolls into the LCD fields, one word after the other.
#include <string>
#include <vector>

#include "bitmap_font.h"
#include "info_colours.h"
#include "info_layout.h"
#include "lettering.h"
#include "product.h"
#include "shading.h"

namespace art {

namespace {

struct Area {
  int x, y, width, height;
  bool Holds(int px, int py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

// The stars keep out of the areas that hold words: a star between two letters reads as a
// stroke of them ("Täste").
void DrawDesktop(Canvas& c, const std::vector<Area>& clear) {
  c.PaintAll([](int x, int y) {
    return DitherRamp(kInfoDesk, kInfoDeskSteps, (y + x * 0.3) / 296.0, x, y);
  });
  Random random(5);
  for (int i = 0; i < 80; ++i) {
    const int x = random.Below(320), y = random.Below(200);
    const auto colour = static_cast<uint8_t>(kInfoGrey + 6 + random.Below(10));
    bool free = true;
    for (const Area& area : clear) free = free && !area.Holds(x, y);
    if (free) c.Set(x, y, colour);
  }
}

void DrawWindow(Canvas& c, const BitmapFont& small) {
  const int x0 = 40, y0 = 6, x1 = 315, y1 = 150;
  c.FillRect(x0 + 4, y0 + 4, x1 - x0 + 1, y1 - y0 + 1, kInfoBlack);  // drop shadow
  c.FillRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1, kInfoGrey + 9);
  c.Bevel(x0, y0, x1 - x0 + 1, y1 - y0 + 1, kInfoGrey + 15, kInfoGrey);
  c.Bevel(x0 + 1, y0 + 1, x1 - x0 - 1, y1 - y0 - 1, kInfoGrey + 12, kInfoGrey + 4);
  // Title bar.
  c.Paint(x0 + 3, y0 + 3, x1 - x0 - 5, 11, [&](int x, int y) {
    return DitherRamp(kInfoTitle, kInfoTitleSteps, (x - x0) / double(x1 - x0), x, y);
  });
  DrawText(c, small, x0 + 18, y0 + 3, ToCp437("ZORBANT System-Analyse 1.0"), kInfoWhite);
  c.FillRect(x0 + 5, y0 + 5, 9, 7, kInfoGrey + 9);
  c.Bevel(x0 + 5, y0 + 5, 9, 7, kInfoGrey + 15, kInfoGrey);
  c.HLine(x0 + 7, x0 + 11, y0 + 8, kInfoBlack);
}

// An LCD field around a word's band: the program fills the band itself in entry 0.
void DrawField(Canvas& c, const InfoWord& word) {
  const int w = 5 * static_cast<int>(word.text.size());
  c.FillRect(word.x - 2, word.y - 1, w + 4, 9, kInfoField);
  c.Bevel(word.x - 3, word.y - 2, w + 6, 11, kInfoGrey + 3, kInfoGrey + 15);
}

void Label(Canvas& c, const BitmapFont& font, int right, int y, const char* text) {
  const std::string t = ToCp437(text);
  DrawText(c, font, right - TextWidth(font, t), y, t, kInfoBlack);
}

void Header(Canvas& c, const BitmapFont& font, int centre, int y, const char* text) {
  const std::string t = ToCp437(text);
  DrawText(c, font, centre - TextWidth(font, t) / 2, y, t, kInfoGrey + 2);
}

}  // namespace

Product Generate(Sources& sources) {
  Product product;
  product.format = Format::kS13;
  PaletteBuilder palette;
  SetInfoColours(palette);
  product.palette = palette.palette();
  product.image = Canvas(320, 200, 0);
  Canvas& c = product.image;
  const BitmapFont& info = sources.InfoFont();
  const BitmapFont& small = sources.TitleFont();
  const BitmapFont& font = sources.ReaderFont();

  // The magazine's name in chrome under the window, and the way out beside it.
  const Canvas name = ScaleMask(CropMask(RenderText(font, "ZORBANT", 1, 1)), 2, 2);
  const int name_x = 24, name_y = 166;
  const std::string way_out = ToCp437("Taste oder Klick: weiter");
  const int way_out_x = name_x + name.width() + 12, way_out_y = 170;
  // Two pixels around each for the outline and the shadow.
  DrawDesktop(c, {{name_x - 2, name_y - 2, name.width() + 6, name.height() + 6},
                  {way_out_x - 2, way_out_y - 2, TextWidth(small, way_out) + 4, small.height + 4}});
  DrawWindow(c, small);

  // The findings: the computer (with its MHz, MB and DOS version), the software, the disk,
  // the music.
  Header(c, info, 130, 28, "RECHNER");
  Header(c, info, 215, 28, "MHZ");
  Header(c, info, 258, 28, "MB");
  Header(c, info, 302, 28, "DOS");
  Label(c, info, 98, 37, "TYP");
  Label(c, info, 188, 50, "SOFTWARE");
  Label(c, info, 118, 63, "FESTPLATTE");
  Label(c, info, 105, 79, "MUSIK");
  for (const InfoWord& word : kInfoWords) DrawField(c, word);
  DrawText(c, small, 170, 60, ToCp437("(Inhalt)"), kInfoGrey + 3);
  DrawText(c, small, 166, 76, ToCp437("(4 Kanal)"), kInfoGrey + 3);

  // A gauge that has given up.
  DrawText(c, small, 52, 90, ToCp437("Gesamturteil:"), kInfoBlack);
  c.FillRect(110, 93, 148, 8, kInfoBlack);
  c.Bevel(109, 92, 150, 10, kInfoGrey + 3, kInfoGrey + 15);
  c.Paint(110, 93, 142, 8, [](int x, int y) {
    return DitherRamp(kInfoGauge, kInfoGaugeSteps, (x - 110) / 142.0, x, y);
  });
  DrawText(c, small, 266, 90, ToCp437("kritisch"), kInfoRed);
  DrawText(c, small, 52, 106, ToCp437("Empfehlung: neuen Rechner kaufen, ZORBANT"), kInfoBlack);
  DrawText(c, small, 52, 116, ToCp437("trotzdem lesen. Wir haben dich gewarnt!"), kInfoBlack);

  // The OK button that is not one: any key or click closes the screen.
  c.FillRect(140, 131, 60, 14, kInfoGrey + 10);
  c.Bevel(140, 131, 60, 14, kInfoGrey + 15, kInfoGrey);
  c.Bevel(139, 130, 62, 16, kInfoBlack, kInfoBlack);
  DrawText(c, font, 162, 132, "OK", kInfoBlack);

  LetteringStyle chrome;
  chrome.face = [&](int mx, int my) {
    return DitherRamp(kInfoChrome, kInfoChromeSteps, (my + 0.5) / name.height(), mx, my);
  };
  chrome.outline_colour = kInfoBlack;
  chrome.shadow_colour = kInfoBlack;
  DrawLettering(c, name, name_x, name_y, chrome);
  DrawText(c, small, way_out_x, way_out_y, way_out, kInfoYellow);
  return product;
}

}  // namespace art

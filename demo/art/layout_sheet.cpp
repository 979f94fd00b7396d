// layout0.s13, the menu's layout sheet: the title glyph cells, the pointer, the two page
// markers, the header and the footer. The header and footer are shown under every page's
// colours, so they use only the grey ramp 0..31 and the two forced entries 43 and 44.
#include <string>

#include "bitmap_font.h"
#include "lettering.h"
#include "palette.h"
#include "product.h"
#include "shading.h"
#include "title_cells.h"

namespace art {

namespace {

constexpr int kHeaderTop = 36;  // sheet rows 36..76 become screen rows 0..40
constexpr int kFooterTop = 77;  // sheet rows 77..123 become screen rows 153..199

void DrawGlyphCells(Canvas& sheet, const BitmapFont& title) {
  for (const TitleCell& cell : TitleCells()) {
    for (int r = 0; r < 11; ++r) {
      for (int c = 0; c < 4; ++c) {
        // The top row of the small letters a..h shares sheet row 19 with the bottom row of
        // the umlaut cells above them; ink of either stays ink.
        if (title.Ink(cell.code, c, r)) sheet.Set(cell.x + c, cell.y + r, 31);
      }
    }
  }
}

void DrawPointer(Canvas& sheet) {
  static const char* kArrow[8] = {"o.......", "oo......", "oWo.....", "oWWo....",
                                  "oWWWo...", "oWWWWo..", "oWWooo..", "ooo....."};
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      const char p = kArrow[r][c];
      if (p == 'o') sheet.Set(201 + c, r, 1);
      if (p == 'W') sheet.Set(201 + c, r, r < 3 ? 31 : 28);
    }
  }
}

void DrawMarkers(Canvas& sheet) {
  // On: a lit cyan lamp; off: a dark grey one. Column 12 is the gap to the next marker.
  for (int c = 0; c < 12; ++c) {
    sheet.Set(c, 32, c == 0 ? 22 : 31);
    sheet.Set(c, 33, kMenuCyan);
    sheet.Set(c, 34, c == 0 ? 14 : kMenuCyan);
    sheet.Set(13 + c, 32, 12);
    sheet.Set(13 + c, 33, 8);
    sheet.Set(13 + c, 34, 6);
  }
  for (int r = 32; r <= 34; ++r) {
    sheet.Set(12, r, 2);
    sheet.Set(25, r, 2);
  }
}

// Chrome: bright at the top, a dark horizon just under the middle, bright again below.
uint8_t ChromeShade(int my, int height, int x) {
  const double t = (my + 0.5) / height;
  double level;
  if (t < 0.52) {
    level = 31 - t / 0.52 * 22;  // 31 .. 9
  } else {
    level = 4 + (t - 0.52) / 0.48 * 24;  // 4 .. 28
  }
  if (t >= 0.52 && t < 0.6) level = 3;
  return DitherRamp(0, 32, level / 31.0, x, my);
}

void DrawHeader(Canvas& sheet, Sources& sources) {
  const int top = kHeaderTop;
  // Night-blue sky dithered into black, with a few stars.
  sheet.Paint(0, top, 320, 41, [&](int x, int y) {
    const double t = (y - top) / 40.0;
    return DitherPick(0, kMenuDarkBlue, 0.15 + 0.55 * t, x, y);
  });
  Random random(36);
  for (int i = 0; i < 70; ++i) {
    const int x = random.Below(320), y = top + random.Below(33);
    const int b = random.Below(4);
    sheet.Set(x, y, static_cast<uint8_t>(b == 0 ? 31 : 12 + 4 * b));
  }
  for (int i = 0; i < 4; ++i) {  // a few bigger sparkles
    const int x = 10 + random.Below(300), y = top + 4 + random.Below(24);
    if (x > 70 && x < 250) continue;
    sheet.Set(x, y, 31);
    sheet.Set(x - 1, y, 18), sheet.Set(x + 1, y, 18), sheet.Set(x, y - 1, 18),
        sheet.Set(x, y + 1, 18);
  }

  // The name in chrome with a cyan rim and a deep shadow.
  const BitmapFont& font = sources.ReaderFont();
  const Canvas name = ScaleMask(CropMask(RenderText(font, "ZORBANT", 1, 1)), 3, 3);
  const int nx = (320 - name.width()) / 2, ny = top + 3;
  LetteringStyle chrome;
  chrome.face = [&](int mx, int my) { return ChromeShade(my, name.height(), mx); };
  chrome.outline_colour = kMenuCyan;
  chrome.shadow_colour = 1;
  chrome.shadow_dx = 3;
  chrome.shadow_dy = 2;
  chrome.highlight_colour = 31;
  DrawLettering(sheet, name, nx, ny, chrome);

  // Small print left and right of the name.
  const BitmapFont& small = sources.TitleFont();
  DrawText(sheet, small, 6, top + 6, ToCp437("Das PC-"), 24);
  DrawText(sheet, small, 6, top + 17, ToCp437("Diskmag"), 24);
  const std::string issue = ToCp437("Ausgabe");
  DrawText(sheet, small, 314 - TextWidth(small, issue), top + 6, issue, 24);
  const std::string number = ToCp437("1/95");
  DrawText(sheet, small, 314 - TextWidth(small, number), top + 17, number, kMenuCyan);

  // The rail that holds the six page markers at screen rows 36..38, x 120..197.
  sheet.HLine(0, 319, top + 33, 10);
  sheet.HLine(0, 319, top + 34, 22);
  sheet.HLine(0, 319, top + 35, 2);
  sheet.Paint(0, top + 36, 320, 3, [&](int x, int y) { return DitherPick(3, 6, 0.5, x, y); });
  sheet.HLine(0, 319, top + 39, 14);
  sheet.HLine(0, 319, top + 40, 0);
  sheet.FillRect(118, top + 35, 82, 4, 0);
  sheet.VLine(117, top + 34, top + 39, 8);
  sheet.VLine(200, top + 34, top + 39, 26);
}

// A raised button with a dithered grey face and a label centred in it.
void DrawButton(Canvas& sheet, const BitmapFont& font, int x0, int x1, int y0, int y1,
                const std::string& label, uint8_t ink) {
  sheet.Paint(x0, y0, x1 - x0 + 1, y1 - y0 + 1, [&](int x, int y) {
    const double t = double(y - y0) / (y1 - y0);
    return DitherRamp(11, 6, 1.0 - t, x, y);  // greys 11..16
  });
  sheet.Bevel(x0, y0, x1 - x0 + 1, y1 - y0 + 1, 26, 3);
  sheet.Bevel(x0 + 1, y0 + 1, x1 - x0 - 1, y1 - y0 - 1, 20, 7);
  const int w = TextWidth(font, label);
  const int tx = x0 + (x1 - x0 + 1 - w) / 2, ty = y0 + (y1 - y0 + 1 - font.height) / 2 + 1;
  DrawText(sheet, font, tx + 1, ty + 1, label, 2);
  DrawText(sheet, font, tx, ty, label, ink);
}

void DrawFooter(Canvas& sheet, Sources& sources) {
  const int top = kFooterTop;
  const auto row = [top](int screen_y) { return top + screen_y - 153; };
  // Brushed dark metal.
  sheet.Paint(0, top, 320, 47, [&](int x, int y) {
    const double streak = Hash(0, y, 7) * 0.35 + Hash(x / 23, y, 9) * 0.15;
    return DitherRamp(4, 5, streak + 0.15, x, y);  // greys 4..8
  });
  sheet.HLine(0, 319, row(153), 22);
  sheet.HLine(0, 319, row(154), 12);
  sheet.HLine(0, 319, row(198), 2);
  sheet.HLine(0, 319, row(199), 1);

  // The clock line: the program boxes the label (x 19..94) and the time (x 279..314) in
  // colour 5 on rows 157..167; sunken panels of the same colour frame them.
  const auto panel = [&](int x0, int x1) {
    sheet.FillRect(x0, row(156), x1 - x0 + 1, 13, 5);
    sheet.Bevel(x0 - 1, row(155), x1 - x0 + 3, 15, 2, 18);
  };
  panel(16, 97);
  panel(276, 316);
  const BitmapFont& small = sources.TitleFont();
  const std::string motto = ToCp437("Das Diskmag zum Mitnehmen!");
  sheet.FillRect(104, row(156), 166, 13, kMenuDarkBlue);
  sheet.Bevel(103, row(155), 168, 15, 2, 18);
  DrawText(sheet, small, 104 + (166 - TextWidth(small, motto)) / 2, row(157), motto, kMenuCyan);

  // The button bar, y above 170: previous page, info, quit, the issue number, next page.
  const BitmapFont& font = sources.ReaderFont();
  const int y0 = row(172), y1 = row(196);
  DrawButton(sheet, font, 0, 27, y0, y1, ToCp437("◄"), 30);
  DrawButton(sheet, font, 28, 109, y0, y1, ToCp437("Info"), 30);
  DrawButton(sheet, font, 110, 214, y0, y1, ToCp437("Ende"), kMenuCyan);
  DrawButton(sheet, font, 292, 319, y0, y1, ToCp437("►"), 30);
  // The issue number is a plate, not a button: nothing happens there.
  sheet.FillRect(215, y0, 77, y1 - y0 + 1, kMenuDarkBlue);
  sheet.Bevel(215, y0, 77, y1 - y0 + 1, 2, 20);
  const std::string plate = ToCp437("Nr. 1/95");
  DrawText(sheet, font, 215 + (77 - TextWidth(font, plate)) / 2 + 1,
           y0 + (y1 - y0 + 1 - font.height) / 2 + 2, plate, 1);
  DrawText(sheet, font, 215 + (77 - TextWidth(font, plate)) / 2,
           y0 + (y1 - y0 + 1 - font.height) / 2 + 1, plate, kMenuCyan);
}

}  // namespace

Product Generate(Sources& sources) {
  Product product;
  product.format = Format::kS13;
  product.image = Canvas(320, 200, 0);
  PaletteBuilder palette;
  palette.MenuGreys();
  palette.MenuForced();
  product.palette = palette.palette();

  DrawGlyphCells(product.image, sources.TitleFont());
  DrawPointer(product.image);
  DrawMarkers(product.image);
  DrawHeader(product.image, sources);
  DrawFooter(product.image, sources);
  return product;
}

}  // namespace art

// seite5.s13, "Coding": a monitor showing the blue editor every coder of the time knew, with
// a few lines of Pascal and inline assembler.
#include <cmath>
#include <string>

#include "bitmap_font.h"
#include "menu_page.h"
#include "shading.h"

namespace art {

namespace {

// Draws a monitor and then the editor on its tube, all as palette entries set up by SetColours.
// DrawMonitor has to come first, since it paints the entire thumbnail; its inner bevels leave
// exactly the area that DrawScreen fills, columns 7..102 and rows 7..92. DrawScreen itself layers
// background, menu bar, window frames, title, code and status line in that order. Most positions
// derive from the tube's corner, while the text steps by 4 pixels a character.
constexpr int kBezel = 32, kBezelSteps = 8;  // 32..39: the monitor's beige plastic
constexpr int kBlue = 45, kBlueDark = 46, kMenu = 47, kMenuDark = 48, kWhite = 49, kYellow = 50,
              kCyan = 51, kGrey = 52, kGreen = 53, kRed = 54, kBlack = 55;
constexpr int kBand = 225, kBandSteps = 24;
constexpr int kBandLight = 249, kBandDark = 250, kItemLight = 251, kItemDark = 252;

void SetColours(PaletteBuilder& p) {
  p.Ramp(kBezel, kBezel + kBezelSteps - 1, {20, 18, 14}, {56, 54, 46});
  p.Set(kBlue, {0, 0, 42});
  p.Set(kBlueDark, {0, 0, 30});
  p.Set(kMenu, {44, 44, 44});
  p.Set(kMenuDark, {24, 24, 24});
  p.Set(kWhite, {63, 63, 63});
  p.Set(kYellow, {63, 63, 21});
  p.Set(kCyan, {21, 63, 63});
  p.Set(kGrey, {42, 42, 42});
  p.Set(kGreen, {0, 42, 0});
  p.Set(kRed, {52, 0, 0});
  p.Set(kBlack, {0, 0, 0});
  p.Gradient(kBand, kBand + kBandSteps - 1, {{0, 0, 20}, {0, 8, 40}, {0, 2, 26}});
  p.Set(kBandLight, {30, 40, 63});
  p.Set(kBandDark, {0, 0, 8});
  p.Set(kItemLight, {40, 63, 63});
  p.Set(kItemDark, {0, 6, 10});
  SetFrameColours(p, {30, 30, 0}, {63, 63, 40});
}

// One line of code: a keyword part in white, then the rest in yellow, numbers in cyan.
struct CodeLine {
  const char* text;
  // Counts from the start of the converted text, leading blanks included: 5 covers the two blanks
  // and "mov" of an indented line.
  int keyword_chars;
};

void DrawCode(Canvas& c, const BitmapFont& font, int x, int y, const CodeLine& line) {
  const std::string text = ToCp437(line.text);
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t colour = static_cast<int>(i) < line.keyword_chars ? kWhite : kYellow;
    // The later tests win: digits turn cyan even inside the keyword part, and a line that opens
    // with a brace becomes grey throughout.
    if (text[i] >= '0' && text[i] <= '9') colour = kCyan;
    if (text.starts_with("{")) colour = kGrey;
    // Characters are drawn singly because the colour can change at each one, which also fixes the
    // pitch at 4 pixels.
    DrawText(c, font, x + 4 * static_cast<int>(i), y, text.substr(i, 1), colour);
  }
}

void DrawScreen(Canvas& c, Sources& sources) {
  const int sx = 7, sy = 7, sw = 96, sh = 86;  // the tube
  c.Paint(sx, sy, sw, sh, [&](int x, int y) {
    const double dx = (x - sx - sw / 2.0) / (sw / 2.0), dy = (y - sy - sh / 2.0) / (sh / 2.0);
    // The amount is 0 around the centre, 0.35 at the middle of an edge and 0.85 in the corners, so
    // the darker blue gathers there.
    return DitherPick(kBlue, kBlueDark, std::max(0.0, (dx * dx + dy * dy) * 0.5 - 0.15), x, y);
  });
  const BitmapFont& font = sources.TitleFont();
  // Menu bar with its hot keys.
  c.FillRect(sx, sy, sw, 10, kMenu);
  const char* menu[3] = {"Datei", "Start", "Hilfe"};
  for (int i = 0; i < 3; ++i) {
    const std::string word = ToCp437(menu[i]);
    DrawText(c, font, sx + 3 + 32 * i, sy - 1, word, kBlack);
    // Redraws the first letter over the black word at the same position, so both calls must keep
    // the same coordinates.
    DrawText(c, font, sx + 3 + 32 * i, sy - 1, word.substr(0, 1), kRed);
  }
  // The edit window's double frame and name.
  const int wy = sy + 11;
  // The outer frame ends at row 82, directly above the status line at 83. The inner one is inset
  // by 2 on each side, so its size is 4 less.
  c.FrameRect(sx + 1, wy, sw - 2, sh - 21, kWhite);
  c.FrameRect(sx + 3, wy + 2, sw - 6, sh - 25, kWhite);
  const std::string name = ToCp437(" DEMO.PAS ");
  // Five rows are enough to cut through both top frame lines, at wy and wy + 2. The blanks around
  // the name widen the gap.
  c.FillRect(sx + (sw - TextWidth(font, name)) / 2, wy, TextWidth(font, name), 5, kBlue);
  DrawText(c, font, sx + (sw - TextWidth(font, name)) / 2, wy - 4, name, kWhite);
  const CodeLine lines[] = {{"uses Crt;", 4},    {"begin", 5},     {" asm", 4},
                            {"  mov ax,13h", 5}, {"  int 10h", 5}, {" end;", 4}};
  for (int i = 0; i < 6; ++i) DrawCode(c, font, sx + 6, wy + 4 + 9 * i, lines[i]);
  // Column 5 follows the five characters of the last line, " end;", and the row is that line's
  // foot; both must change with the text.
  c.FillRect(sx + 6 + 4 * 5, wy + 4 + 9 * 5 + 8, 4, 2, kWhite);  // the cursor
  // Status line.
  c.FillRect(sx, sy + sh - 10, sw, 10, kMenu);
  DrawText(c, font, sx + 2, sy + sh - 10, ToCp437("F9"), kRed);
  DrawText(c, font, sx + 12, sy + sh - 10, ToCp437("Make"), kBlack);
  DrawText(c, font, sx + 34, sy + sh - 10, ToCp437("F10"), kRed);
  DrawText(c, font, sx + 48, sy + sh - 10, ToCp437("Men"), kBlack);
  // This byte is already a CP437 code, so it bypasses ToCp437. Its offset continues the word
  // before it: 48 + 3 * 4 = 60.
  DrawText(c, font, sx + 60, sy + sh - 10, "\x81", kBlack);
}

void DrawMonitor(Canvas& c) {
  c.PaintAll([](int x, int y) {
    const double t = 1.0 - (x + y) / 221.0;
    return DitherRamp(kBezel, kBezelSteps, 0.35 + 0.55 * t, x, y);
  });
  c.Bevel(0, 0, 110, 111, kBezel + 7, kBezel);
  // Light and dark are swapped compared with the outer bevel, which turns a raised edge into a
  // sunken one.
  c.Bevel(5, 5, 100, 90, kBezel, kBezel + 7);  // the tube sits deeper
  c.Bevel(6, 6, 98, 88, kBlack, kBezel + 2);
  // The front below the tube: a badge, the power lamp and the knobs.
  c.FillRect(10, 100, 22, 5, kBezel + 2);
  c.FillRect(92, 100, 4, 3, kGreen);
  c.FillCircle(78.5, 101.5, 2.5, kBezel + 1);
  c.FillCircle(70.5, 101.5, 2.5, kBezel + 1);
}

}  // namespace

Product Generate(Sources& sources) {
  MenuPage page;
  SetColours(page.palette);
  DrawMonitor(page.thumbnail);
  DrawScreen(page.thumbnail, sources);
  PaintBand(page.title_band, kBandLight, kBandDark, [](int x, int y) {
    // The centre row fades from 0.8 at the left to about 0.59 at the right end.
    return DitherRamp(kBand, kBandSteps, 0.2 + 0.6 * (1 - std::abs(y - 7) / 8.0) * (1 - x / 300.0),
                      x, y);
  });
  PaintBand(page.item_band, kItemLight, kItemDark, [](int x, int y) {
    return DitherRamp(kBand, kBandSteps, 0.25 + 0.45 * (1 - y / 14.0), x, y);
  });
  return AssemblePage(page);
}

}  // namespace art

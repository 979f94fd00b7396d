// Writes PNG views of a built issue for whoever draws it: the menu pages and a sub-menu as
// the program composes them, the reader with an article, the info screen with its words,
// the game in its window, and every picture as it is.
//   zorbant-demo-preview ISSUE_DIR OUT_DIR CATALOGUE_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "canvas.h"
#include "catalogue_titles.h"
#include "info_layout.h"
#include "kit/formats.h"
#include "title_cells.h"

namespace {

using art::Canvas;

// Keeps the pixels together with the palette they index, because MenuScreen changes both and Game
// patches the palette again.
struct Screen {
  Canvas image{320, 200, 0};
  kit::Palette256 palette{};
};

// The result is false in every case, so a caller can report and give up in one return statement.
bool Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return false;
}

bool ReadS13(const std::string& path, kit::S13Picture& picture) {
  kit::Bytes bytes;
  std::string error;
  // Decoding runs only if the read succeeded, so error holds the message of whichever step failed.
  if (!kit::ReadHostFile(path, bytes, error) || !kit::DecodeS13(bytes, picture, error)) {
    return Fail(path + ": " + error);
  }
  return true;
}

// Small screens are written three times enlarged, the reader twice, to be looked at closely.
bool WritePng(const std::string& path, const Canvas& image, const uint8_t* palette6) {
  // A 320x200 screen becomes 960x600, the 640x480 reader 1280x960.
  const int scale = image.width() > 320 ? 2 : 3;
  kit::IndexedImage png;
  png.width = image.width() * scale;
  png.height = image.height() * scale;
  // The cast makes the product a size_t before it is multiplied, so it cannot overflow an int.
  png.pixels.resize(static_cast<size_t>(png.width) * png.height);
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x)
      png.pixels[y * png.width + x] = image.At(x / scale, y / scale);
  }
  png.palette_rgb.resize(768);
  // Reads 768 values whatever the picture's depth, so palette6 must point to 256 full entries;
  // Reader pads its 16 colours for this.
  for (int i = 0; i < 768; ++i) png.palette_rgb[i] = kit::Level6To8(palette6[i]);
  std::string error;
  if (!kit::WriteIndexedPng(path, png, error)) return Fail(path + ": " + error);
  return true;
}

// The title glyphs as the program cuts them from the sheet: code -> 44 pixels.
struct TitleGlyphs {
  // Codes without a cell on the sheet stay all zero and draw as blanks.
  std::array<std::array<uint8_t, 44>, 256> cells{};
};

TitleGlyphs CutGlyphs(const Canvas& sheet) {
  TitleGlyphs glyphs;
  for (const art::TitleCell& cell : art::TitleCells()) {
    for (int r = 0; r < 11; ++r) {
      for (int c = 0; c < 4; ++c)
        glyphs.cells[cell.code][4 * r + c] = sheet.At(cell.x + c, cell.y + r);
    }
  }
  return glyphs;
}

// Text whose first cell begins at (x, y); boxed text fills the cells' background in 5.
void DrawTitle(Canvas& c, const TitleGlyphs& glyphs, int x, int y, const std::string& text,
               bool boxed) {
  for (size_t k = 0; k < text.size(); ++k) {
    // The cast matters for codes above 127, which would be negative indexes where char is signed.
    const auto& cell = glyphs.cells[static_cast<uint8_t>(text[k])];
    for (int r = 0; r < 11; ++r) {
      for (int col = 0; col < 4; ++col) {
        const int px = x + 4 * static_cast<int>(k) + col;
        if (cell[4 * r + col]) {
          // Any non-zero glyph pixel becomes entry 30; the sheet's own value is dropped.
          c.Set(px, y + r, 30);
        } else if (boxed) {
          c.Set(px, y + r, 5);
        }
      }
    }
  }
}

// Composes one menu page from layout0 and the page's own picture. The picture is handed back as
// well, since SubMenu cuts its item strips from it. On false the screen may be untouched or
// incomplete.
bool MenuScreen(const std::string& issue, int page, const art::CataloguePage& titles,
                Screen& screen, kit::S13Picture& page_picture) {
  kit::S13Picture sheet;
  if (!ReadS13(issue + "/pics/layout0.s13", sheet)) return false;
  const std::string name = issue + "/pics/seite" + std::to_string(page) + ".s13";
  if (!ReadS13(name, page_picture)) return false;
  Canvas sheet_image(320, 200, 0), pic(320, 200, 0);
  sheet_image.pixels() = sheet.pixels;
  pic.pixels() = page_picture.pixels;
  screen.palette = page_picture.palette;
  // The page's palette is kept except for a grey ramp in entries 0..31, where entry i has level 2
  // * i: the title ink 30 gets 60 and the box colour 5 gets 10.
  for (int i = 0; i < 32; ++i)
    screen.palette[3 * i] = screen.palette[3 * i + 1] = screen.palette[3 * i + 2] = 2 * i;
  screen.palette[3 * 43 + 0] = 0, screen.palette[3 * 43 + 1] = 0, screen.palette[3 * 43 + 2] = 48;
  screen.palette[3 * 44 + 0] = 0, screen.palette[3 * 44 + 1] = 63, screen.palette[3 * 44 + 2] = 63;
  Canvas& s = screen.image;
  // The sheet's upper strip lands on rows 0..40 and the lower one on 153..199. Row 40 is cleared
  // again with the page area below.
  s.Blit(sheet_image, 0, 36, 320, 41, 0, 0);
  s.Blit(sheet_image, 0, 77, 320, 47, 0, 153);
  // Six marks of 13 pixels run from x 120 to 197. The current page takes its mark from sheet x 0,
  // the others from x 13.
  for (int k = 1; k <= 6; ++k) s.Blit(sheet_image, k == page ? 0 : 13, 32, 13, 3, 107 + 13 * k, 36);
  // The page area, rows 40..151.
  s.FillRect(0, 40, 320, 112, 0);
  s.Blit(pic, 0, 0, 110, 111, 105, 40);
  const TitleGlyphs glyphs = CutGlyphs(sheet_image);
  for (int r = 0; r < 7; ++r) {
    // One strip of the page picture serves all 14 title fields. It is 15 rows high at a pitch of
    // 16, which leaves a black row between fields.
    s.Blit(pic, 111, 0, 104, 15, 0, 40 + 16 * r);
    s.Blit(pic, 111, 0, 104, 15, 215, 40 + 16 * r);
  }
  for (int i = 0; i < 7; ++i) {
    for (int side = 0; side < 2; ++side) {
      // Entries 0..6 fill the left column and 7..13 the right.
      const std::string& title = titles[i + 7 * side].title;
      const int off = 5 * ((25 - static_cast<int>(title.size())) / 2);
      DrawTitle(s, glyphs, side == 0 ? off - 2 : 213 + off, 43 + 16 * i, title, false);
    }
  }
  // Row 152 lies between the page area and the lower strip, and neither of them covers it.
  s.FillRect(0, 152, 320, 1, 0);
  // A fixed time keeps the picture the same from run to run.
  DrawTitle(s, glyphs, 279, 157, "12:34:56 ", true);
  DrawTitle(s, glyphs, 19, 157, "Die ZORBANT-Swatch:", true);
  // The selection frame on row 1, left column, with its colours.
  for (int i = 0; i <= 101; ++i) {
    s.Set(1 + i, 41, 209 + (i & 15));
    s.Set(1 + i, 53, 209 + ((101 - i) & 15));
  }
  // The sides fill rows 42..52 only, as the corners belong to the two edges above.
  for (int j = 1; j <= 11; ++j)
    s.Set(1, 41 + j, 209 + (j & 15)), s.Set(102, 41 + j, 209 + (j & 15));
  // The pointer at (160, 100).
  for (int c = 1; c <= 8; ++c) {
    for (int r = 1; r <= 8; ++r) {
      const uint8_t p = sheet_image.At(200 + c, r - 1);
      // Entry 0 is transparent here, so the menu shows around the pointer's shape.
      if (p) s.Set(159 + c, 98 + r, p);
    }
  }
  return true;
}

// Draws the first entry that has items and returns from inside the loop, so a page yields one
// sub-menu picture at most. A page without items writes nothing and still counts as success.
bool SubMenu(const std::string& issue, int page, const art::CataloguePage& titles,
             const std::string& out) {
  for (int entry = 0; entry < 14; ++entry) {
    if (titles[entry].items.empty()) continue;
    Screen screen;
    kit::S13Picture pic;
    if (!MenuScreen(issue, page, titles, screen, pic)) return false;
    Canvas page_image(320, 200, 0);
    page_image.pixels() = pic.pixels;
    kit::S13Picture sheet;
    // The sheet is read a second time because MenuScreen keeps its copy to itself and the glyphs
    // are needed here too.
    if (!ReadS13(issue + "/pics/layout0.s13", sheet)) return false;
    Canvas sheet_image(320, 200, 0);
    sheet_image.pixels() = sheet.pixels;
    const TitleGlyphs glyphs = CutGlyphs(sheet_image);
    const auto& items = titles[entry].items;
    for (size_t i = 1; i <= items.size(); ++i) {
      // Strips are 15 rows high at a pitch of 14, so neighbours share a row: the first covers rows
      // 46..60, the second 60..74.
      screen.image.Blit(page_image, 215, 0, 97, 15, 111, 32 + 14 * static_cast<int>(i));
    }
    for (size_t i = 1; i <= items.size(); ++i) {
      DrawTitle(screen.image, glyphs, 119, 35 + 14 * static_cast<int>(i), items[i - 1], false);
    }
    // Marks the first item, just inside its strip, with the same colour cycle as the menu's frame.
    for (int i = 0; i <= 93; ++i)
      screen.image.Set(113 + i, 47, 209 + (i & 15)), screen.image.Set(113 + i, 59, 209 + (i & 15));
    return WritePng(out + "/submenu" + std::to_string(page) + ".png", screen.image,
                    screen.palette.data());
  }
  return true;
}

// Builds the reader screen in layers. The background has to be in place first, because labels and
// thumb are OR-ed onto its colours.
bool Reader(const std::string& issue, const std::string& out) {
  kit::Bytes bytes;
  std::string error;
  kit::PlanarPicture background;
  if (!kit::ReadHostFile(issue + "/pics/layout1.new", bytes, error) ||
      !kit::DecodePlanar(bytes, background, error)) {
    return Fail("layout1.new: " + error);
  }
  kit::ReaderFont font;
  if (!kit::ReadHostFile(issue + "/data/uview1.fnt", bytes, error) ||
      !kit::DecodeReaderFont(bytes, font, error)) {
    return Fail("uview1.fnt: " + error);
  }
  Canvas s(640, 480, 0);
  s.pixels() = background.pixels;
  // A glyph is 12 bytes, one for each row, with the leftmost pixel in the top bit.
  const auto glyph_ink = [&](uint8_t code, int col, int row) {
    return (font.glyphs[12 * code + row] & (0x80 >> col)) != 0;
  };
  // Some article lines, with their colour codes.
  kit::Article article;
  // An article that cannot be read is no error: without records the lines are drawn as spaces.
  if (kit::ReadHostFile(issue + "/texte/A00-0.dat", bytes, error))
    kit::DecodeArticle(bytes, article, error);
  for (int k = 0; k < 24; ++k) {
    // Shorter records are padded with spaces and longer ones cut at 60 bytes, which leaves room
    // for eight colour codes beside the 52 visible characters.
    std::vector<uint8_t> text(60, ' ');
    if (k < static_cast<int>(article.records.size())) {
      const auto& rec = article.records[k];
      for (size_t i = 0; i < rec.text.size() && i < 60; ++i) text[i] = rec.text[i];
    }
    int column = 0, ink = 15;
    for (uint8_t b : text) {
      if (column >= 52) break;
      if (b >= 240) {
        const int q = 255 - b;
        // Codes 240..255 change the ink and take up no column. For 255, q is 0 and the ink 15 & ~8
        // = 7; for 250, q is 5 and the ink 2; 240 gives back 15.
        ink = q < 15 ? (15 & ~((q + 8) & 15)) : 15;
        continue;
      }
      // Counting before drawing puts the first character at x 112 and the 52nd at x 520, ending at
      // 527.
      ++column;
      for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 8; ++c) {
          // Pixels without ink are set to 0, so each cell wipes the background behind it.
          s.Set(104 + 8 * column + c, 10 + 15 * k + r, glyph_ink(b, c, r) ? ink : 0);
        }
      }
    }
  }
  const auto or_text = [&](int x, int y, const std::string& text, int colour) {
    for (size_t j = 0; j < text.size(); ++j) {
      for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 8; ++c) {
          const int px = x + 8 * static_cast<int>(j) + c;
          if (glyph_ink(static_cast<uint8_t>(text[j]), c, r))
            s.Set(px, y + r, s.At(px, y + r) | colour);
        }
      }
    }
  };
  for (int b = 1; b <= 5; ++b) or_text(16 * b, 448, std::string(1, '0' + b), b <= 2 ? 10 : 9);
  // Three passes, one row apart, form a raised title. Any two of 13, 11 and 14 OR to 15, so
  // overlaps turn into 15 and only the fringes keep the single colours.
  or_text(168, 406, "Editorial", 13);
  or_text(168, 405, "Editorial", 11);
  or_text(168, 404, "Editorial", 14);
  for (int y = 47 + 40; y < 47 + 40 + 90; ++y) {
    // Setting bit 2 turns the track's 0 into 4 and its 8 into 12, so the pattern shows through the
    // thumb.
    for (int x = 568; x < 608; ++x) s.Set(x, y, s.At(x, y) | 4);
  }
  // The planar picture brings only 16 entries; the rest stay zero to fill the 256 that WritePng
  // reads.
  kit::Palette256 palette{};
  std::copy(background.palette.begin(), background.palette.end(), palette.begin());
  return WritePng(out + "/reader.png", s, palette.data());
}

bool Info(const std::string& issue, const std::string& out) {
  kit::S13Picture picture, sheet;
  if (!ReadS13(issue + "/pics/layout4.s13", picture) ||
      !ReadS13(issue + "/pics/layout5.s13", sheet)) {
    return false;
  }
  Canvas s(320, 200, 0), glyphs(320, 200, 0);
  s.pixels() = picture.pixels;
  glyphs.pixels() = sheet.pixels;
  for (const art::InfoWord& word : art::kInfoWords) {
    for (size_t k = 0; k < word.text.size(); ++k) {
      // A character not in the glyph order keeps index -1 and is drawn as an empty cell of 0.
      int index = -1;
      for (int g = 0; g < 54; ++g) {
        if (art::kInfoGlyphOrder[g] == static_cast<uint8_t>(word.text[k])) index = g;
      }
      for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 5; ++c) {
          const uint8_t p = index < 0 ? 0 : glyphs.At(5 * index + c, r);
          s.Set(word.x + 5 * static_cast<int>(k) + c, word.y + 1 + r, p);
        }
      }
      // The line above the word takes its colour from the lower left pixel of the first cell, so
      // it must come after the glyphs are drawn.
      s.HLine(word.x, word.x + 5 * static_cast<int>(word.text.size()) - 1, word.y,
              s.At(word.x, word.y + 6));
    }
  }
  return WritePng(out + "/info.png", s, picture.palette.data());
}

// Places the game in the middle of menu page 3 and writes two pictures, one with the first level
// laid out and one with the closing panel.
bool Game(const std::string& issue, const art::CataloguePage& titles, const std::string& out) {
  Screen screen;
  kit::S13Picture page, game;
  if (!MenuScreen(issue, 3, titles, screen, page) || !ReadS13(issue + "/pics/spiel.s13", game)) {
    return false;
  }
  // Only entries 32..200 come from the game, so the menu's greys below and its frame colours from
  // 209 up survive.
  for (int i = 3 * 32; i < 3 * 201; ++i) screen.palette[i] = game.palette[i];
  Canvas g(320, 200, 0);
  g.pixels() = game.pixels;
  Canvas& s = screen.image;
  s.Blit(g, 0, 0, 110, 97, 105, 40);
  kit::Bytes bytes;
  std::string error;
  kit::LevelFile levels;
  // Without a readable level file the board stays empty and the pictures are still written.
  if (kit::ReadHostFile(issue + "/data/levels.dat", bytes, error) &&
      kit::DecodeLevels(bytes, levels, error) && !levels.levels.empty()) {
    const auto& level = levels.levels[0];
    for (int r = 1; r <= 11; ++r) {
      for (int c = 1; c <= 11; ++c) {
        const uint8_t tile = level.tiles[r - 1][c - 1];
        // 255 marks a field without a tile.
        if (tile == 255) continue;
        // This piece goes one pixel right of and below the tile's place, and first, so that the
        // tile lands on top of it.
        s.Blit(g, 200, 83, 8, 4, 103 + 9 * c, 41 + 5 * r);
        // The source is a linear offset into the 320 pixel wide sheet. Tile 0 gives 7152, which is
        // x 112, row 22; each further tile lies 9 pixels on.
        const int src = 7143 + 9 * (tile + 1);
        s.Blit(g, src % 320, src / 320, 8, 4, 102 + 9 * c, 40 + 5 * r);
      }
    }
  }
  s.Blit(g, 112, 6, 19, 4, 148, 130);
  s.Blit(g, 118, 44, 3, 3, 155, 110);
  s.Blit(g, 111, 79, 110, 18, 105, 135);
  // These three pieces sit on the strip just drawn at rows 135..152, so they have to follow it.
  for (int i = 1; i <= 3; ++i) s.Blit(g, 112, 42, 4, 7, 123 + 5 * i, 139);
  if (!WritePng(out + "/game.png", s, screen.palette.data())) return false;
  Canvas end = s;
  // Covers the same 110x97 window as the game, on a copy of the screen.
  end.Blit(g, 0, 97, 110, 97, 105, 40);
  return WritePng(out + "/game_end.png", end, screen.palette.data());
}

bool Pictures(const std::string& issue, const std::string& out) {
  for (int n = 0; n <= 10; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "P%03d", n);
    kit::Bytes bytes;
    std::string error;
    kit::BclPicture picture;
    const std::string path = issue + "/pics/" + name + ".bcl";
    if (!kit::ReadHostFile(path, bytes, error) || !kit::DecodeBcl(bytes, picture, error)) {
      return Fail(path + ": " + error);
    }
    // The canvas takes the picture's own size because its pixel buffer is replaced whole in the
    // next step.
    Canvas image(picture.width, picture.height, 0);
    image.pixels() = picture.pixels;
    if (!WritePng(out + "/" + name + ".png", image, picture.palette.data())) return false;
  }
  for (const char* s13 : {"layout0", "seite1", "seite2", "seite3", "seite4", "seite5", "seite6",
                          "layout4", "layout5", "spiel"}) {
    kit::S13Picture picture;
    // These sheets keep the palette stored in their files, without the changes MenuScreen makes.
    // The first failure ends the list.
    if (!ReadS13(issue + "/pics/" + s13 + ".s13", picture)) return false;
    Canvas image(320, 200, 0);
    image.pixels() = picture.pixels;
    if (!WritePng(out + "/" + s13 + ".png", image, picture.palette.data())) return false;
  }
  return true;
}

}  // namespace

// Exit code 2 means wrong usage, 1 that a catalogue page or any screen failed, 0 that all was
// written.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s ISSUE_DIR OUT_DIR CATALOGUE_DIR\n", argv[0]);
    return 2;
  }
  const std::string issue = argv[1], out = argv[2], catalogue = argv[3];
  std::filesystem::create_directories(out);
  bool ok = true;
  art::CataloguePage page3;
  for (int page = 1; page <= 6; ++page) {
    art::CataloguePage titles;
    std::string error;
    // A catalogue page that fails to load ends the run at once, while a failed screen only clears
    // ok.
    if (!art::LoadCataloguePage(catalogue, page, titles, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    if (page == 3) page3 = titles;
    Screen screen;
    kit::S13Picture pic;
    // The old ok stands last, so a page is still drawn after an earlier one failed. The calls
    // below follow the same order.
    ok = MenuScreen(issue, page, titles, screen, pic) &&
         WritePng(out + "/menu" + std::to_string(page) + ".png", screen.image,
                  screen.palette.data()) &&
         SubMenu(issue, page, titles, out) && ok;
  }
  ok = Reader(issue, out) && ok;
  ok = Info(issue, out) && ok;
  ok = Game(issue, page3, out) && ok;
  ok = Pictures(issue, out) && ok;
  return ok ? 0 : 1;
}

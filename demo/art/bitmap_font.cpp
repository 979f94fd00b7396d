/*
 * Parses a line-based glyph text into ink arrays indexed by character code, and turns strings into
 * masks of 0 and 1. The rendering calls take each byte as a glyph code, so UTF-8 text has to go
 * through ToCp437 first. RenderText builds a mask as wide as TextWidth says, and DrawText stamps a
 * colour through that mask. Grow thickens a mask and returns a larger canvas than it was given.
 */
#include "bitmap_font.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace art {

namespace {

// Returns a view into the caller's text, which must outlive the result. Dropping a trailing '\r'
// lets files with CRLF line ends parse too.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

}  // namespace

// Works line by line with pending_rows as its state: while it is above zero, the next line must be
// a row of glyph `code`. A failure leaves the font partly filled, so use it only after true.
bool ParseBitmapFont(std::string_view text, BitmapFont& font, std::string& error) {
  font = BitmapFont{};
  int line_number = 0, pending_rows = 0, code = -1;
  size_t pos = 0;
  while (pos <= text.size()) {
    const size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_number;
    const std::string_view line = Trim(raw);
    const std::string where = "line " + std::to_string(line_number) + ": ";
    // Rows are tested before comments because a row such as "#..#" also starts with '#'. A blank
    // line inside a glyph is an error.
    if (pending_rows > 0) {
      if (static_cast<int>(line.size()) != font.width ||
          line.find_first_not_of("#.") != std::string_view::npos) {
        error = where + "expected a glyph row of " + std::to_string(font.width) + " '#' or '.'";
        return false;
      }
      // pending_rows counts down, so with height 12 the first row has 12 pending and gets index 0.
      const int row = font.height - pending_rows;
      for (int c = 0; c < font.width; ++c) font.ink[code][row * font.width + c] = line[c] == '#';
      --pending_rows;
      continue;
    }
    if (line.empty() || line[0] == '#') {
      if (end >= text.size()) break;
      continue;
    }
    std::istringstream words{std::string(line)};
    std::string keyword;
    words >> keyword;
    if (keyword == "size") {
      std::string size;
      words >> size;
      char x = 0;
      std::istringstream dims(size);
      if (!(dims >> font.width >> x >> font.height) || x != 'x' || font.width < 1 ||
          font.width > 16 || font.height < 1 || font.height > 32) {
        error = where + "expected 'size WxH'";
        return false;
      }
    } else if (keyword == "glyph") {
      if (font.width == 0) {
        error = where + "'glyph' before 'size'";
        return false;
      }
      // The range must hold before `code` indexes the 256-entry arrays. The name after it is not
      // read.
      if (!(words >> code) || code < 0 || code > 255) {
        error = where + "expected 'glyph <code 0..255> <name>'";
        return false;
      }
      if (font.present[code]) {
        error = where + "glyph " + std::to_string(code) + " given twice";
        return false;
      }
      font.present[code] = true;
      font.ink[code].assign(font.width * font.height, 0);
      pending_rows = font.height;
    } else {
      error = where + "unknown line '" + std::string(line) + "'";
      return false;
    }
    if (end >= text.size()) break;
  }
  if (pending_rows > 0) {
    error = "the last glyph lacks " + std::to_string(pending_rows) + " rows";
    return false;
  }
  if (font.width == 0) {
    error = "no 'size' line";
    return false;
  }
  return true;
}

bool LoadBitmapFont(const std::string& path, BitmapFont& font, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (!ParseBitmapFont(text.str(), font, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

// Tries the table at each position and copies an unmatched byte as it is, so ASCII passes through.
// "Tür" is four bytes in UTF-8 and becomes three: 'T', 0x81, 'r'.
std::string ToCp437(std::string_view utf8) {
  struct Letter {
    const char* utf8;
    char cp437;
  };
  static const Letter kLetters[] = {{"ä", '\x84'}, {"ö", '\x94'}, {"ü", '\x81'}, {"Ä", '\x8E'},
                                    {"Ö", '\x99'}, {"Ü", '\x9A'}, {"ß", '\xE1'}, {"é", '\x82'},
                                    {"▲", '\x1E'}, {"▼", '\x1F'}, {"►", '\x10'}, {"◄", '\x11'},
                                    {"•", '\x07'}, {"°", '\xF8'}, {"½", '\xAB'}};
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    bool matched = false;
    for (const Letter& letter : kLetters) {
      const std::string_view u(letter.utf8);
      if (utf8.substr(i, u.size()) == u) {
        out.push_back(letter.cp437);
        i += u.size();
        matched = true;
        break;
      }
    }
    if (!matched) out.push_back(utf8[i++]);
  }
  return out;
}

// Spacing lies only between characters, so one is taken off the end: three glyphs 8 wide at scale
// 2, spacing 1 take 3 * 17 - 1 = 50.
int TextWidth(const BitmapFont& font, std::string_view cp437, int scale, int spacing) {
  if (cp437.empty()) return 0;
  return static_cast<int>(cp437.size()) * (font.width * scale + spacing) - spacing;
}

Canvas RenderText(const BitmapFont& font, std::string_view cp437, int scale, int spacing) {
  Canvas mask(std::max(1, TextWidth(font, cp437, scale, spacing)), font.height * scale, 0);
  for (size_t k = 0; k < cp437.size(); ++k) {
    const uint8_t code = static_cast<uint8_t>(cp437[k]);
    const int x0 = static_cast<int>(k) * (font.width * scale + spacing);
    for (int r = 0; r < font.height; ++r) {
      for (int c = 0; c < font.width; ++c) {
        if (font.Ink(code, c, r)) mask.FillRect(x0 + c * scale, r * scale, scale, scale, 1);
      }
    }
  }
  return mask;
}

void DrawText(Canvas& canvas, const BitmapFont& font, int x, int y, std::string_view cp437,
              uint8_t colour, int scale, int spacing) {
  const Canvas mask = RenderText(font, cp437, scale, spacing);
  for (int j = 0; j < mask.height(); ++j) {
    for (int i = 0; i < mask.width(); ++i) {
      if (mask.At(i, j)) canvas.Set(x + i, y + j, colour);
    }
  }
}

// Pixel (i, j) becomes a square centred on (i + radius, j + radius), so the result must be drawn
// `radius` pixels further up and left to line up with the mask. Radius 1 turns one pixel into 3x3.
Canvas Grow(const Canvas& mask, int radius) {
  Canvas grown(mask.width() + 2 * radius, mask.height() + 2 * radius, 0);
  for (int j = 0; j < mask.height(); ++j) {
    for (int i = 0; i < mask.width(); ++i) {
      if (mask.At(i, j)) grown.FillRect(i, j, 2 * radius + 1, 2 * radius + 1, 1);
    }
  }
  return grown;
}

}  // namespace art

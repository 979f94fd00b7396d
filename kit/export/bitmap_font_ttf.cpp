/*
 * Turns an 8x12 bitmap font of 256 code page 437 glyphs into a TrueType file, built in memory,
 * whose outlines are rectangles of merged pixels. GlyphRectangles splits a glyph's rows into
 * rectangles, and BuildGlyph scales them to font units and writes them as contours.
 * BuildBitmapTrueType gathers these records with the bounds and counts that other tables need,
 * then writes the table directory and the tables. The order matters: the bounds must be known
 * before head, hhea and maxp are filled, and the checksum of the file is taken when the rest is
 * complete.
 */
#include "kit/export/bitmap_font_ttf.h"

#include <algorithm>
#include <map>

#include "kit/cp437.h"

namespace kit::exporter {

namespace {

using Buffer = std::vector<uint8_t>;

void Put8(Buffer& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
}
// High byte first, as TrueType stores its numbers. Bits above the low 16 are dropped, so callers
// pass negative values as their 16-bit two's complement.
void Put16(Buffer& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
void Put32(Buffer& b, uint32_t v) {
  Put16(b, v >> 16);
  Put16(b, v & 0xFFFF);
}
// Overwrites four bytes in place; they must already exist.
void Set32(Buffer& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
void PadTo4(Buffer& b) {
  while (b.size() % 4) b.push_back(0);
}

// Sums big-endian 32-bit words modulo 2^32. Bytes missing from the last word count as zero, so
// padding a table does not change its sum: 00 00 00 01 02 gives 1 + 0x02000000 = 0x02000001.
uint32_t Checksum(const Buffer& b) {
  uint32_t sum = 0;
  for (size_t i = 0; i < b.size(); i += 4) {
    uint32_t word = 0;
    for (size_t j = 0; j < 4; ++j) word = word << 8 | (i + j < b.size() ? b[i + j] : 0);
    sum += word;
  }
  return sum;
}

constexpr int P = kFontUnitsPerPixel;
constexpr int kAdvance = 8 * P;
constexpr int kAscender = kFontBaselineRow * P;
// Kept as a positive distance: hhea and the typo descender take it negated, the Windows descent as
// it is.
constexpr int kDescender = (kFontLinePixels - kFontBaselineRow) * P;  // below the baseline

struct Glyph {
  Buffer data;  // the glyf record, empty for a glyph without ink
  int x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  int points = 0, contours = 0;
};

// Writes one coordinate step in the shortest form and records that form in flag. Zero takes no
// byte; up to 255 either way takes one byte of magnitude, with same_bit set for plus; larger steps
// take two signed bytes. So -100 is the byte 100 with only short_bit set, and -300 is 0xFED4 with
// neither bit.
void PutCoordinate(Buffer& coords, int delta, uint8_t short_bit, uint8_t same_bit, uint8_t& flag) {
  if (delta == 0) {
    flag |= same_bit;
  } else if (delta >= -255 && delta <= 255) {
    flag |= short_bit;
    if (delta > 0) flag |= same_bit;
    Put8(coords, static_cast<uint32_t>(delta > 0 ? delta : -delta));
  } else {
    Put16(coords, static_cast<uint16_t>(static_cast<int16_t>(delta)));
  }
}

Glyph BuildGlyph(const uint8_t* rows12) {
  Glyph glyph;
  const std::vector<PixelRect> rects = GlyphRectangles(rows12);
  if (rects.empty()) return glyph;
  struct Point {
    int x, y;
  };
  std::vector<Point> points;
  Buffer end_points;
  // Starting values beyond any coordinate, so the first rectangle replaces them. The return above
  // makes sure there is one.
  glyph.x_min = glyph.y_min = 1 << 20;
  glyph.x_max = glyph.y_max = -(1 << 20);
  for (const PixelRect& r : rects) {
    // x1 and y1 are inclusive, hence the extra pixel at the right and bottom, and rows count down
    // while y points up. A pixel in row kFontBaselineRow - 1 gets top P and bottom 0, so it stands
    // on the baseline.
    const int left = r.x0 * P, right = (r.x1 + 1) * P;
    const int top = (kFontBaselineRow - r.y0) * P, bottom = (kFontBaselineRow - r.y1 - 1) * P;
    // Clockwise with y pointing up: the way TrueType wants an outer contour.
    points.push_back({left, bottom});
    points.push_back({left, top});
    points.push_back({right, top});
    points.push_back({right, bottom});
    // The format wants the index of each contour's last point: 3, 7, 11 and so on.
    Put16(end_points, static_cast<uint32_t>(points.size() - 1));
    glyph.x_min = std::min(glyph.x_min, left);
    glyph.x_max = std::max(glyph.x_max, right);
    glyph.y_min = std::min(glyph.y_min, bottom);
    glyph.y_max = std::max(glyph.y_max, top);
  }
  glyph.points = static_cast<int>(points.size());
  glyph.contours = static_cast<int>(rects.size());

  Buffer flags, xs, ys;
  // Steps run on from one contour to the next; only the very first point is measured from the
  // origin.
  Point previous{0, 0};
  for (const Point& point : points) {
    uint8_t flag = 0x01;  // on the curve
    PutCoordinate(xs, point.x - previous.x, 0x02, 0x10, flag);
    PutCoordinate(ys, point.y - previous.y, 0x04, 0x20, flag);
    flags.push_back(flag);
    previous = point;
  }
  Buffer& d = glyph.data;
  Put16(d, static_cast<uint32_t>(glyph.contours));
  Put16(d, static_cast<uint16_t>(glyph.x_min));
  Put16(d, static_cast<uint16_t>(glyph.y_min));
  Put16(d, static_cast<uint16_t>(glyph.x_max));
  Put16(d, static_cast<uint16_t>(glyph.y_max));
  d.insert(d.end(), end_points.begin(), end_points.end());
  Put16(d, 0);  // no instructions
  d.insert(d.end(), flags.begin(), flags.end());
  d.insert(d.end(), xs.begin(), xs.end());
  d.insert(d.end(), ys.begin(), ys.end());
  // Keeps the next glyph's offset a multiple of four.
  PadTo4(d);
  return glyph;
}

// Format 4, one segment for each run of characters whose glyphs follow each other.
Buffer BuildCmap(const std::map<uint16_t, uint16_t>& glyph_of) {
  struct Segment {
    uint16_t start, end;
    int16_t delta;
  };
  std::vector<Segment> segments;
  for (const auto& [code, glyph] : glyph_of) {
    // A reader adds delta to the character modulo 65536 to get the glyph. Characters 65 and 66
    // with glyphs 66 and 67 both have delta 1 and share a segment. The map's ascending order makes
    // one look back enough.
    const auto delta = static_cast<int16_t>(glyph - code);
    if (!segments.empty() && segments.back().end + 1 == code && segments.back().delta == delta) {
      segments.back().end = code;
    } else {
      segments.push_back({code, code, delta});
    }
  }
  // Format 4 has to end with a segment for 0xFFFF. Delta 1 wraps it to glyph 0, the .notdef.
  segments.push_back({0xFFFF, 0xFFFF, 1});
  const uint32_t count = static_cast<uint32_t>(segments.size());
  // Search hints: twice the largest power of two that is not above count, and its exponent. Five
  // segments give 8 and 2, and the remainder written below is 10 - 8 = 2.
  uint32_t search_range = 2, entry_selector = 0;
  while (search_range * 2 <= count * 2) search_range *= 2, ++entry_selector;
  Buffer sub;
  Put16(sub, 4);
  Put16(sub, 16 + 8 * count);
  Put16(sub, 0);
  Put16(sub, count * 2);
  Put16(sub, search_range);
  Put16(sub, entry_selector);
  Put16(sub, count * 2 - search_range);
  for (const Segment& s : segments) Put16(sub, s.end);
  Put16(sub, 0);
  for (const Segment& s : segments) Put16(sub, s.start);
  for (const Segment& s : segments) Put16(sub, static_cast<uint16_t>(s.delta));
  // Zero range offsets: glyphs come from the deltas alone, so no glyph array follows.
  for (size_t i = 0; i < segments.size(); ++i) Put16(sub, 0);

  Buffer cmap;
  Put16(cmap, 0);
  Put16(cmap, 2);
  // Both records point to the same subtable, at 4 + 2 * 8 = 20.
  Put16(cmap, 0), Put16(cmap, 3), Put32(cmap, 20);  // Unicode, BMP
  Put16(cmap, 3), Put16(cmap, 1), Put32(cmap, 20);  // Windows, BMP
  cmap.insert(cmap.end(), sub.begin(), sub.end());
  return cmap;
}

Buffer BuildName(const std::string& family) {
  // A PostScript name may hold neither blanks nor these delimiters: "Reader (8x12)" becomes
  // "Reader8x12". A family with nothing left falls back to "Font".
  const std::string postscript = [&] {
    std::string s;
    for (char c : family)
      if (c > 32 && c < 127 && c != '[' && c != ']' && c != '(' && c != ')' && c != '/' &&
          c != '%' && c != '{' && c != '}' && c != '<' && c != '>')
        s += c;
    return s.empty() ? std::string("Font") : s;
  }();
  const std::vector<std::pair<int, std::string>> names = {
      {1, family}, {2, "Regular"},     {3, family + " Regular"},
      {4, family}, {5, "Version 1.0"}, {6, postscript}};
  Buffer strings;
  Buffer name;
  Put16(name, 0);
  Put16(name, static_cast<uint32_t>(names.size()));
  // Where the strings start: after the 6-byte header and six 12-byte records, at 78.
  Put16(name, static_cast<uint32_t>(6 + 12 * names.size()));
  for (const auto& [id, text] : names) {
    const size_t offset = strings.size();
    // Two bytes per character, as the Windows platform needs. Each byte outside ASCII becomes its
    // own '?', so a two-byte UTF-8 character shows as two.
    for (unsigned char c : text) Put16(strings, c < 128 ? c : '?');
    Put16(name, 3), Put16(name, 1), Put16(name, 0x409), Put16(name, static_cast<uint32_t>(id));
    Put16(name, static_cast<uint32_t>(strings.size() - offset));
    Put16(name, static_cast<uint32_t>(offset));
  }
  name.insert(name.end(), strings.begin(), strings.end());
  return name;
}

}  // namespace

// Covers each set pixel exactly once. A run of pixels extends the rectangle above it only if both
// ends match: rows 0x18, 0x18, 0x3C give columns 3..4 over rows 0..1, then columns 2..5 in row 2.
std::vector<PixelRect> GlyphRectangles(const uint8_t* rows12) {
  std::vector<PixelRect> done, open;
  for (int y = 0; y < 12; ++y) {
    std::vector<PixelRect> runs;
    for (int x = 0; x < 8;) {
      if (!(rows12[y] & (0x80 >> x))) {
        ++x;
        continue;
      }
      int end = x;
      while (end + 1 < 8 && (rows12[y] & (0x80 >> (end + 1)))) ++end;
      runs.push_back({x, end, y, y});
      x = end + 1;
    }
    std::vector<PixelRect> still_open;
    for (PixelRect& rect : open) {
      auto same = std::find_if(runs.begin(), runs.end(), [&](const PixelRect& run) {
        return run.x0 == rect.x0 && run.x1 == rect.x1;
      });
      if (same != runs.end()) {
        rect.y1 = y;
        still_open.push_back(rect);
        // A run that extended a rectangle is taken out, so the runs left after this loop are the
        // ones that start new rectangles.
        runs.erase(same);
      } else {
        done.push_back(rect);
      }
    }
    still_open.insert(still_open.end(), runs.begin(), runs.end());
    open = std::move(still_open);
  }
  // Rectangles that reach row 11 have had no later row to close them.
  done.insert(done.end(), open.begin(), open.end());
  std::sort(done.begin(), done.end(), [](const PixelRect& a, const PixelRect& b) {
    return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0;
  });
  return done;
}

// font.glyphs must hold 12 bytes for each of the 256 codes, 3072 in all.
std::vector<uint8_t> BuildBitmapTrueType(const ReaderFont& font, const std::string& family) {
  // Glyph 0 is the empty .notdef; glyph 1 + c is code c.
  std::vector<Glyph> glyphs(1);
  for (int c = 0; c < 256; ++c) glyphs.push_back(BuildGlyph(&font.glyphs[12 * c]));
  const uint32_t count = static_cast<uint32_t>(glyphs.size());
  std::map<uint16_t, uint16_t> glyph_of;
  // Code 0 keeps its glyph but gets no character. 0xFFFF is left out below because BuildCmap adds
  // it as the closing segment.
  for (int c = 1; c < 256; ++c) {
    const char32_t unicode = Cp437ToUnicode(static_cast<uint8_t>(c));
    if (unicode > 0 && unicode < 0xFFFF) {
      glyph_of[static_cast<uint16_t>(unicode)] = static_cast<uint16_t>(c + 1);
    }
  }

  Buffer glyf, loca;
  int x_min = 0, y_min = 0, x_max = 0, y_max = 0, max_points = 0, max_contours = 0;
  int min_lsb = kAdvance, min_rsb = kAdvance, max_extent = 0;
  bool any = false;
  for (const Glyph& g : glyphs) {
    // The offset is taken before the record is appended, so a glyph without ink has the same
    // offset as the next one, which is how TrueType marks an empty outline. The extra entry after
    // the loop gives the last glyph its end.
    Put32(loca, static_cast<uint32_t>(glyf.size()));
    glyf.insert(glyf.end(), g.data.begin(), g.data.end());
    if (g.data.empty()) continue;
    // The first glyph with ink sets the box outright; a minimum or maximum with the initial zeros
    // would pull the origin into it.
    x_min = any ? std::min(x_min, g.x_min) : g.x_min;
    y_min = any ? std::min(y_min, g.y_min) : g.y_min;
    x_max = any ? std::max(x_max, g.x_max) : g.x_max;
    y_max = any ? std::max(y_max, g.y_max) : g.y_max;
    any = true;
    max_points = std::max(max_points, g.points);
    max_contours = std::max(max_contours, g.contours);
    min_lsb = std::min(min_lsb, g.x_min);
    min_rsb = std::min(min_rsb, kAdvance - g.x_max);
    max_extent = std::max(max_extent, g.x_max);
  }
  Put32(loca, static_cast<uint32_t>(glyf.size()));
  if (!any) min_lsb = min_rsb = 0;

  Buffer head;
  Put16(head, 1), Put16(head, 0);
  Put32(head, 0x00010000);
  Put32(head, 0);  // checkSumAdjustment, set at the end
  Put32(head, 0x5F0F3CF5);
  Put16(head, 0x000B);  // baseline at y 0, left side bearing at x 0, integer scaling
  Put16(head, kFontUnitsPerEm);
  // With fixed dates the same font and family give the same bytes.
  Put32(head, 0), Put32(head, 0), Put32(head, 0), Put32(head, 0);  // created, modified
  Put16(head, static_cast<uint16_t>(x_min)), Put16(head, static_cast<uint16_t>(y_min));
  Put16(head, static_cast<uint16_t>(x_max)), Put16(head, static_cast<uint16_t>(y_max));
  Put16(head, 0);  // macStyle
  Put16(head, 6);  // lowestRecPPEM
  Put16(head, 2);
  Put16(head, 1);  // long loca offsets
  Put16(head, 0);

  Buffer hhea;
  Put32(hhea, 0x00010000);
  Put16(hhea, kAscender);
  Put16(hhea, static_cast<uint16_t>(-kDescender));
  Put16(hhea, 0);
  Put16(hhea, kAdvance);
  Put16(hhea, static_cast<uint16_t>(min_lsb));
  Put16(hhea, static_cast<uint16_t>(min_rsb));
  Put16(hhea, static_cast<uint16_t>(max_extent));
  Put16(hhea, 1), Put16(hhea, 0), Put16(hhea, 0);
  for (int i = 0; i < 4; ++i) Put16(hhea, 0);
  Put16(hhea, 0);
  // One width entry per glyph, so hmtx holds a full pair for each and no list of bearings after
  // them.
  Put16(hhea, count);

  Buffer hmtx;
  for (const Glyph& g : glyphs) {
    Put16(hmtx, kAdvance);
    // The bearing equals the outline's left edge, as the flags in head promise.
    Put16(hmtx, static_cast<uint16_t>(g.data.empty() ? 0 : g.x_min));
  }

  Buffer maxp;
  Put32(maxp, 0x00010000);
  Put16(maxp, count);
  Put16(maxp, static_cast<uint32_t>(max_points));
  Put16(maxp, static_cast<uint32_t>(max_contours));
  Put16(maxp, 0), Put16(maxp, 0);
  Put16(maxp, 2);
  for (int i = 0; i < 8; ++i) Put16(maxp, 0);

  Buffer os2;
  Put16(os2, 4);
  Put16(os2, kAdvance);
  Put16(os2, 400), Put16(os2, 5), Put16(os2, 0);
  Put16(os2, 5 * P), Put16(os2, 6 * P), Put16(os2, 0), Put16(os2, P);      // subscript
  Put16(os2, 5 * P), Put16(os2, 6 * P), Put16(os2, 0), Put16(os2, 4 * P);  // superscript
  Put16(os2, P), Put16(os2, 4 * P);                                        // strikeout
  Put16(os2, 0);
  const uint8_t panose[10] = {2, 0, 5, 9, 0, 0, 0, 0, 0, 0};  // text, monospaced
  for (uint8_t v : panose) Put8(os2, v);
  Put32(os2, 0x00000003), Put32(os2, 0), Put32(os2, 0), Put32(os2, 0);  // Latin ranges
  for (char c : std::string("ZRBT")) Put8(os2, static_cast<uint8_t>(c));
  Put16(os2, 0x00C0);  // regular, and line metrics from the typo values
  Put16(os2, glyph_of.empty() ? 0x20 : glyph_of.begin()->first);
  Put16(os2, glyph_of.empty() ? 0x20 : glyph_of.rbegin()->first);
  // The typo, Windows and hhea metrics describe the same line height with no gap, so line spacing
  // does not depend on which set a program reads.
  Put16(os2, kAscender), Put16(os2, static_cast<uint16_t>(-kDescender)), Put16(os2, 0);
  Put16(os2, kAscender), Put16(os2, kDescender);
  Put32(os2, 0x00000001), Put32(os2, 0x80000000);  // code pages 1252 and 437
  Put16(os2, 5 * P), Put16(os2, 7 * P);            // x height, cap height
  Put16(os2, 0), Put16(os2, 32), Put16(os2, 1);

  Buffer post;
  // Format 3: the font carries no glyph names.
  Put32(post, 0x00030000);
  Put32(post, 0);
  Put16(post, static_cast<uint16_t>(-2 * P)), Put16(post, P);
  Put32(post, 1);
  for (int i = 0; i < 4; ++i) Put32(post, 0);

  // The directory must be sorted by tag in byte order, which puts the capitals of OS/2 before the
  // lower-case tags.
  const std::vector<std::pair<std::string, Buffer>> tables = {{"OS/2", os2},
                                                              {"cmap", BuildCmap(glyph_of)},
                                                              {"glyf", glyf},
                                                              {"head", head},
                                                              {"hhea", hhea},
                                                              {"hmtx", hmtx},
                                                              {"loca", loca},
                                                              {"maxp", maxp},
                                                              {"name", BuildName(family)},
                                                              {"post", post}};
  const uint32_t num_tables = static_cast<uint32_t>(tables.size());
  // For ten tables this ends at 8 and 3, so the header gets 128, 3 and 160 - 128 = 32.
  uint32_t search_range = 1, entry_selector = 0;
  while (search_range * 2 <= num_tables) search_range *= 2, ++entry_selector;
  Buffer out;
  Put32(out, 0x00010000);
  Put16(out, num_tables);
  Put16(out, search_range * 16);
  Put16(out, entry_selector);
  Put16(out, num_tables * 16 - search_range * 16);
  uint32_t offset = 12 + 16 * num_tables;
  size_t head_offset = 0;
  for (const auto& [tag, data] : tables) {
    for (char c : tag) Put8(out, static_cast<uint8_t>(c));
    Put32(out, Checksum(data));
    Put32(out, offset);
    Put32(out, static_cast<uint32_t>(data.size()));
    if (tag == "head") head_offset = offset;
    // The directory states the unpadded size, while the offset moves on by the padded one: 5 bytes
    // take up 8. This has to match the PadTo4 in the loop below.
    offset += static_cast<uint32_t>((data.size() + 3) / 4 * 4);
  }
  for (const auto& [tag, data] : tables) {
    out.insert(out.end(), data.begin(), data.end());
    PadTo4(out);
  }
  // The adjustment field lies 8 bytes into head and is still zero here, for this sum as for head's
  // own checksum in the directory. Any change to the file after this line would make the value
  // wrong.
  Set32(out, head_offset + 8, 0xB1B0AFBA - Checksum(out));
  return out;
}

}  // namespace kit::exporter

#include "kit/export/article_markup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "kit/export/markup.h"

namespace kit::exporter {

namespace {

// The adapter's colours after a mode set, for an issue without its reader background.
constexpr uint8_t kDefaultColours[48] = {
    0,  0,  0,  0,  0,  42, 0,  42, 0,  0,  42, 42, 42, 0,  0,  42, 0,  42, 42, 21, 0,  42, 42, 42,
    21, 21, 21, 21, 21, 63, 21, 63, 21, 21, 63, 63, 63, 21, 21, 63, 21, 63, 63, 63, 21, 63, 63, 63};

const PictureView* FindPicture(const IssueContent& issue, int number) {
  char name[8];
  std::snprintf(name, sizeof name, "P%03d", number);
  for (const PictureView& picture : issue.pictures) {
    if (picture.name == name) return &picture;
  }
  return nullptr;
}

// The rest of a line after "Bild N:" (any case), without the rule characters around it.
bool CaptionFrom(const std::string& line, int button, std::string& caption) {
  const std::string key = "bild " + std::to_string(button) + ":";
  std::string lower;
  for (char c : line) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const size_t at = lower.find(key);
  if (at == std::string::npos) return false;
  std::string rest = line.substr(at + key.size());
  // Trim blanks and the box-drawing rules (U+2500..U+257F, three bytes in UTF-8) on both ends.
  auto is_rule_at = [&](size_t i) {
    return i + 2 < rest.size() && static_cast<unsigned char>(rest[i]) == 0xE2 &&
           (static_cast<unsigned char>(rest[i + 1]) == 0x94 ||
            static_cast<unsigned char>(rest[i + 1]) == 0x95);
  };
  while (!rest.empty()) {
    if (rest.front() == ' ') {
      rest.erase(0, 1);
    } else if (is_rule_at(0)) {
      rest.erase(0, 3);
    } else {
      break;
    }
  }
  while (!rest.empty()) {
    if (rest.back() == ' ') {
      rest.pop_back();
    } else if (rest.size() >= 3 && is_rule_at(rest.size() - 3)) {
      rest.erase(rest.size() - 3);
    } else {
      break;
    }
  }
  caption = rest;
  return !caption.empty();
}

// Columns of a UTF-8 text: one per character.
size_t Columns(const std::string& text) {
  size_t columns = 0;
  for (unsigned char c : text) columns += (c & 0xC0) != 0x80;
  return columns;
}

bool IsProse(const std::string& text) {
  if (text.empty() || text.front() == ' ') return false;  // indented: code, centred, tables
  // Box drawing and blocks (U+2500..U+259F) belong to rules and pictures.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const auto a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(text[i + 1]);
    if (a == 0xE2 && b >= 0x94 && b <= 0x96) return false;
  }
  const bool list_item = text.size() >= 2 && (text[0] == '-' || text[0] == '*') && text[1] == ' ';
  return !list_item;
}

// Whether a line goes on with the sentence of the line above: the author broke it there only
// because its first word did not fit into the 52 columns.
bool ContinuesLine(const std::string& above, const std::string& line) {
  if (!IsProse(line) || above.empty()) return false;
  const bool above_prose = IsProse(above) || (above.size() >= 2 && above[1] == ' ' &&
                                              (above[0] == '-' || above[0] == '*'));
  if (!above_prose) return false;
  const size_t first_word = Columns(line.substr(0, line.find(' ')));
  return Columns(above) + 1 + first_word > static_cast<size_t>(kShownColumns);
}

// A line set in the middle of the 52 columns with blanks, as headings are.
size_t CentringBlanks(const ShownLine& line) {
  if (line.empty()) return 0;
  const std::string& first = line.front().text;
  const size_t blanks = first.find_first_not_of(' ');
  if (blanks == std::string::npos || blanks < 4) return 0;
  const size_t rest = Columns(PlainText(line)) - blanks;
  const size_t right =
      kShownColumns > static_cast<int>(blanks + rest) ? kShownColumns - blanks - rest : 0;
  return blanks + 3 >= right && right + 3 >= blanks ? blanks : 0;
}

// Each line carries its number (from 1) as its id, for links to one line (the search's).
std::string LineMarkup(const ShownLine& line, size_t number) {
  const std::string id = " id=\"z" + std::to_string(number) + "\"";
  const size_t centring = CentringBlanks(line);
  if (centring > 0) {
    // The modern view centres the line itself; the original look keeps the author's blanks.
    ShownLine rest = line;
    rest.front().text.erase(0, centring);
    std::string out = "<span class=\"l c\"" + id + "><span class=\"lead\">" +
                      std::string(centring, ' ') + "</span>";
    for (const InkRun& run : rest) {
      if (run.ink == kDefaultInk) {
        out += EscapeHtml(run.text);
      } else {
        out +=
            "<span class=\"i" + std::to_string(run.ink) + "\">" + EscapeHtml(run.text) + "</span>";
      }
    }
    return out + "</span>";
  }
  std::string out = "<span class=\"l\"" + id + ">";
  for (const InkRun& run : line) {
    if (run.ink == kDefaultInk) {
      out += EscapeHtml(run.text);
    } else {
      out += "<span class=\"i" + std::to_string(run.ink) + "\">" + EscapeHtml(run.text) + "</span>";
    }
  }
  return out + "</span>";
}

std::string FigureMarkup(const ArticleView& article, const ArticlePicture& placed,
                         const PictureView& picture, const std::string& picture_dir) {
  const std::string number = std::to_string(placed.button);
  const std::string described = placed.caption.empty()
                                    ? "Bild " + number + " zu " + ArticleDisplayTitle(article)
                                    : "Bild " + number + ": " + placed.caption;
  // The viewer shows a picture on the 320x200 screen, centred across it from the top row, the
  // rest of the screen in the picture's colour 0; that screen fills a 4:3 display, so each
  // pixel is 1.2 times as tall as it is wide.
  const int width = picture.image.width, height = picture.image.height;
  const int left = width < 320 ? (320 - width) / 2 : 0;
  char style[160];
  std::snprintf(style, sizeof style, "width: %.4f%%; margin-left: %.4f%%; aspect-ratio: %d / %d",
                width / 3.2, left / 3.2, width * 5, height * 6);
  char background[32] = "#000000";
  if (picture.image.palette_rgb.size() >= 3) {
    std::snprintf(background, sizeof background, "#%02x%02x%02x", picture.image.palette_rgb[0],
                  picture.image.palette_rgb[1], picture.image.palette_rgb[2]);
  }
  const std::string file = picture.source.substr(picture.source.rfind('/') + 1);
  return "</div>\n<figure class=\"picture\" id=\"bild-" + number +
         "\"><div class=\"screen\" style=\"background: " + background + "\"><img src=\"" +
         EscapeHtml(picture_dir + picture.name) + ".png\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" style=\"" + style + "\" alt=\"" +
         EscapeHtml(described) + "\"/></div><figcaption>" + EscapeHtml(described) +
         " <span class=\"note\">(Taste " + number + " im Reader, " + EscapeHtml(file) +
         ")</span></figcaption></figure>\n<div class=\"text\">\n";
}

}  // namespace

std::string ArticleDisplayTitle(const ArticleView& article) {
  return article.item.empty() ? article.title : article.title + ": " + article.item;
}

std::string ArticleHeadingMarkup(const ArticleView& article) {
  std::string out = "<span class=\"entry-title\">" + EscapeHtml(article.title) + "</span>";
  if (!article.item.empty()) {
    out += "<span class=\"sep\">: </span><span class=\"item-title\">" + EscapeHtml(article.item) +
           "</span>";
  }
  return out;
}

std::vector<ArticlePicture> PlaceArticlePictures(const ArticleView& article) {
  std::vector<ArticlePicture> placed;
  for (size_t b = 0; b < article.pictures.size(); ++b) {
    ArticlePicture picture;
    picture.button = static_cast<int>(b) + 1;
    picture.number = article.pictures[b];
    for (size_t i = 0; i < article.lines.size(); ++i) {
      if (CaptionFrom(PlainText(article.lines[i]), picture.button, picture.caption)) {
        picture.after_line = static_cast<int>(i);
        break;
      }
    }
    placed.push_back(picture);
  }
  return placed;
}

std::string ArticleBodyMarkup(const ArticleView& article, const IssueContent& issue,
                              const std::string& picture_dir) {
  const std::vector<ArticlePicture> pictures = PlaceArticlePictures(article);
  std::string out = "<div class=\"text\">\n";
  auto figures_after = [&](int line) {
    for (const ArticlePicture& placed : pictures) {
      if (placed.after_line != line) continue;
      if (const PictureView* picture = FindPicture(issue, placed.number)) {
        out += FigureMarkup(article, placed, *picture, picture_dir);
      }
    }
  };
  // A paragraph of lines that run on holds them in one element, so that the modern view can
  // flow them as one text; the original look keeps every line as it is.
  bool in_paragraph = false;
  for (size_t i = 0; i < article.lines.size(); ++i) {
    const std::string text = PlainText(article.lines[i]);
    const bool continues = i > 0 && in_paragraph;
    const bool next_continues =
        i + 1 < article.lines.size() && ContinuesLine(text, PlainText(article.lines[i + 1])) &&
        std::none_of(pictures.begin(), pictures.end(),
                     [&](const ArticlePicture& p) { return p.after_line == static_cast<int>(i); });
    if (!continues && next_continues) out += "<span class=\"p\">";
    out += LineMarkup(article.lines[i], i + 1);
    in_paragraph = continues || next_continues;
    if (in_paragraph && next_continues) {
      // A word split at the end of the line joins up again; other lines join with a blank.
      const bool hyphen = text.size() >= 2 && text.back() == '-' && text[text.size() - 2] != ' ';
      out += hyphen ? "" : "\n";
    } else {
      if (in_paragraph) out += "</span>";
      out += "\n";
      in_paragraph = false;
    }
    figures_after(static_cast<int>(i));
  }
  figures_after(-1);
  out += "</div>\n";
  // A figure at the very end leaves an empty text block behind it.
  const std::string empty_tail = "<div class=\"text\">\n</div>\n";
  if (out.size() >= empty_tail.size() &&
      out.compare(out.size() - empty_tail.size(), empty_tail.size(), empty_tail) == 0) {
    out.erase(out.size() - empty_tail.size());
  }
  return out;
}

std::string InkStyles(const IssueContent& issue) {
  const uint8_t* colours =
      issue.reader_palette_known ? issue.reader_palette.data() : kDefaultColours;
  std::string vars = ":root {\n", classes;
  for (int i = 0; i < 16; ++i) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", Level6To8(colours[3 * i]),
                  Level6To8(colours[3 * i + 1]), Level6To8(colours[3 * i + 2]));
    vars += "  --c" + std::to_string(i) + ": " + hex + ";\n";
    classes += ".i" + std::to_string(i) + " { color: var(--c" + std::to_string(i) + "); }\n";
  }
  return vars + "}\n" + classes;
}

}  // namespace kit::exporter

#include "kit/export/shown_article.h"

#include <array>

#include "formats/article_scramble.h"
#include "kit/cp437.h"
#include "kit/utf8.h"

namespace kit::exporter {

namespace {

constexpr size_t kLineBytes = 60;
constexpr size_t kReaderLines = 1001;

using LineBytes = std::array<uint8_t, kLineBytes>;

ShownLine ShowLine(const LineBytes& bytes) {
  ShownLine line;
  int ink = kDefaultInk;
  int columns = 0;
  std::string pending_blanks;  // kept back until something visible follows them
  int pending_ink = kDefaultInk;
  for (uint8_t byte : bytes) {
    if (columns == kShownColumns) break;
    if (byte >= 240) {
      ink = InkOfColourCode(byte);
      continue;
    }
    ++columns;
    const char32_t character = ShownCharacter(byte);
    if (character == U' ') {
      if (pending_blanks.empty()) pending_ink = ink;
      pending_blanks += ' ';
      continue;
    }
    auto append = [&line](int run_ink, const std::string& text) {
      if (line.empty() || line.back().ink != run_ink) line.push_back({run_ink, ""});
      line.back().text += text;
    };
    if (!pending_blanks.empty()) {
      // Blanks show no ink, so they join the run before them when there is one.
      append(line.empty() ? pending_ink : line.back().ink, pending_blanks);
      pending_blanks.clear();
    }
    std::string utf8;
    AppendUtf8(utf8, character);
    append(ink, utf8);
  }
  return line;
}

}  // namespace

int InkOfColourCode(uint8_t code) {
  const int q = 255 - code;
  if (q >= 15) return 15;
  // The colour pass clears the planes of (q + 8) mod 16 in the white ink of the glyph pass.
  return ~((q + 8) & 15) & 15;
}

char32_t ShownCharacter(uint8_t byte) {
  return byte == 0 ? U' ' : Cp437ToUnicode(byte);
}

std::vector<ShownLine> ShowArticle(const Article& article) {
  std::vector<ShownLine> lines;
  for (const ArticleRecord& record : article.records) {
    if (lines.size() == kReaderLines) return lines;
    LineBytes bytes;
    bytes.fill(' ');
    if (record.text.empty()) {
      bytes[0] = ScrambleArticleByte(record.second);
    } else {
      for (size_t i = 0; i < record.text.size() && i < kLineBytes; ++i) bytes[i] = record.text[i];
    }
    lines.push_back(ShowLine(bytes));
  }
  if (!article.trailing.empty() && lines.size() < kReaderLines) {
    // A record cut short: its second byte, then whatever text bytes arrived over it.
    LineBytes bytes;
    bytes.fill(' ');
    const std::vector<uint8_t>& t = article.trailing;
    if (t.size() >= 2) bytes[0] = ScrambleArticleByte(t[1]);
    for (size_t i = 2; i < t.size() && i - 2 < kLineBytes; ++i) {
      bytes[i - 2] = ScrambleArticleByte(t[i]);
    }
    lines.push_back(ShowLine(bytes));
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

std::string PlainText(const ShownLine& line) {
  std::string text;
  for (const InkRun& run : line) text += run.text;
  return text;
}

}  // namespace kit::exporter

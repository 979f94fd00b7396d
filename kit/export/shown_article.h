// An article as the reader shows it: each record's 60 plain bytes, of which the first 52 that
// are not colour codes take the columns, each in the ink that the colour codes before it chose.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kit/formats.h"

namespace kit::exporter {

constexpr int kShownColumns = 52;
constexpr int kDefaultInk = 15;

struct InkRun {
  int ink = kDefaultInk;
  std::string text;  // UTF-8
};
// One line: runs of the same ink, trailing blanks dropped; an empty line has no runs.
using ShownLine = std::vector<InkRun>;

// The ink that colour code 240..255 gives the characters after it on the reader's cells.
int InkOfColourCode(uint8_t code);
// The character a shown byte stands for; byte 0, which no text can hold, shows as a blank.
char32_t ShownCharacter(uint8_t byte);

// The lines the reader reads from the file: at most 1001, a record cut short at the end
// still giving its line, an empty file one blank line.
std::vector<ShownLine> ShowArticle(const Article& article);

// A line's text without its colours.
std::string PlainText(const ShownLine& line);

}  // namespace kit::exporter

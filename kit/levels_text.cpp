// The levels' text form (described in kit/README.md): tiles and hit counts as 11 rows of 11
// cells each, in the order they appear on screen, whatever order the file keeps them in.
#include <charconv>
#include <sstream>

#include "formats/message_text.h"
#include "kit/formats.h"
#include "kit/text_lines.h"

namespace kit {

namespace {

constexpr int kSide = 11;

// Runs of blanks and tabs count as one separator, so the padded cells of AppendGrid read back
// unchanged. The tokens are views into the line and must not outlive its text.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// The whole token must be a number from 0 to max: "12x" fails because parsing stops early, "-3"
// parses but fails the range test. Despite the name, max may exceed 255, as it does for level
// numbers.
bool ParseByte(std::string_view token, int max, int& value) {
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  return ec == std::errc() && end == token.data() + token.size() && value >= 0 && value <= max;
}

bool ParseHexByte(std::string_view token, uint8_t& value) {
  int parsed = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), parsed, 16);
  // Exactly two digits: "0A" gives 10, while "A" and "00A" are refused. The sign test is needed
  // because "-5" also has two characters and parses.
  if (token.size() != 2 || ec != std::errc() || end != token.data() + token.size() || parsed < 0) {
    return false;
  }
  value = static_cast<uint8_t>(parsed);
  return true;
}

// Reads the text line by line as a state machine. While grid_ is set and row_ is below 11, the
// next line is a grid row; otherwise it begins with a keyword, and in_level_ and in_trailing_
// decide which keywords may come. Nothing resets this state after a parse, so one object serves
// for one text.
class LevelsParser {
 public:
  bool Parse(std::string_view text, LevelFile& result, std::string& error) {
    const auto lines = SplitLines(text);
    for (size_t index = 0; index < lines.size(); ++index) {
      line_number_ = index + 1;
      const auto tokens = Tokens(lines[index]);
      // Blank lines and comments are dropped before the state is looked at, so they may stand even
      // between the rows of a grid.
      if (tokens.empty() || tokens[0].starts_with("#")) continue;
      if (!Line(tokens)) {
        error = "line " + std::to_string(line_number_) + ": " + error_;
        return false;
      }
    }
    // The last level has no following keyword to close it, so the end of the text does. Its errors
    // carry the number of the last line.
    if (!FinishLevel()) {
      error = "line " + std::to_string(lines.size()) + ": " + error_;
      return false;
    }
    // Assigned only here, so the caller's result is unchanged when parsing fails.
    result = std::move(file_);
    return true;
  }

 private:
  enum class Grid { kNone, kTiles, kHits };

  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // Needs at least one level, as size() - 1 would wrap around at zero. The callers use it only
  // once a level has begun.
  std::string LevelName() const { return "level " + std::to_string(file_.levels.size() - 1); }

  // Closes the open level before another begins, before trailing bytes and at the end of the text;
  // with no level open it succeeds. An unfinished grid can be met only at the end of the text,
  // because until then Line takes whatever follows as another row.
  bool FinishLevel() {
    if (grid_ != Grid::kNone && row_ < kSide) {
      return Fail(LevelName() + " has " + std::to_string(row_) + " rows of " +
                  (grid_ == Grid::kTiles ? "tiles" : "hits") + ", it needs 11");
    }
    grid_ = Grid::kNone;
    if (in_level_ && !(seen_tiles_ && seen_hits_)) {
      return Fail(LevelName() + " needs both a 'tiles' and a 'hits' section");
    }
    in_level_ = false;
    return true;
  }

  bool Line(const std::vector<std::string_view>& tokens) {
    // Outstanding rows come before keywords: after ten rows of tiles, a line "hits" is refused as
    // row 11 with 1 cell instead of starting the next section.
    if (grid_ != Grid::kNone && row_ < kSide) return GridRow(tokens);
    // The eleventh row leaves grid_ set and row_ at 11; clearing it here makes a twelfth row fail
    // as an unknown line.
    grid_ = Grid::kNone;
    const std::string_view keyword = tokens[0];
    if (in_trailing_ && keyword != "trailing") {
      return Fail("only more 'trailing' lines may follow a 'trailing' line");
    }
    if (keyword == "first") {
      int value = 0;
      if (!file_.levels.empty() || seen_first_) {
        return Fail("'first' belongs once, before the first level");
      }
      if (tokens.size() != 2 || !ParseByte(tokens[1], 255, value)) {
        return Fail("'first' takes one number from 0 to 255");
      }
      file_.first = static_cast<uint8_t>(value);
      seen_first_ = true;
      return true;
    }
    if (keyword == "level") {
      if (!FinishLevel()) return false;
      int number = 0;
      // The count of levels so far is the next number: after levels 0 and 1 the line must read
      // "level 2". The number is checked but not stored.
      const int expected = static_cast<int>(file_.levels.size());
      if (tokens.size() != 2 || !ParseByte(tokens[1], 1 << 20, number) || number != expected) {
        return Fail("expected 'level " + std::to_string(expected) +
                    "' (levels are numbered 0, 1, 2, ... in order)");
      }
      // Added before its sections are read, since they write into levels.back(). The section flags
      // start over with it; seen_first_ does not, as 'first' belongs to the file.
      file_.levels.emplace_back();
      in_level_ = true;
      seen_tiles_ = seen_hits_ = seen_unused1_ = seen_unused3_ = false;
      return true;
    }
    if (keyword == "trailing") {
      // A second 'trailing' line passes this too, because the first one closed the level. Its
      // bytes are appended to those already read.
      if (!FinishLevel()) return false;
      in_trailing_ = true;
      for (size_t i = 1; i < tokens.size(); ++i) {
        uint8_t byte = 0;
        if (!ParseHexByte(tokens[i], byte)) {
          return Fail("'trailing' takes bytes as two hex digits each, not '" +
                      formats::Excerpt(tokens[i]) + "'");
        }
        file_.trailing.push_back(byte);
      }
      return true;
    }
    if (!in_level_) {
      return Fail("'" + formats::Excerpt(keyword) + "' outside a level; begin one with 'level " +
                  std::to_string(file_.levels.size()) + "'");
    }
    LevelRecord& level = file_.levels.back();
    if (keyword == "tiles" || keyword == "hits") {
      bool& seen = keyword == "tiles" ? seen_tiles_ : seen_hits_;
      if (tokens.size() != 1)
        return Fail("'" + formats::Excerpt(keyword) + "' stands alone on its line");
      if (seen) return Fail(LevelName() + " has two '" + std::string(keyword) + "' sections");
      seen = true;
      grid_ = keyword == "tiles" ? Grid::kTiles : Grid::kHits;
      row_ = 0;
      return true;
    }
    if (keyword == "unused1" || keyword == "unused3") {
      const bool first = keyword == "unused1";
      bool& seen = first ? seen_unused1_ : seen_unused3_;
      // These bytes stay in the order of the file's entries, unlike the grids. Entry 13 has o = 1
      // and i = 2, so it belongs to tiles[2][1] and hits[1][2], while its unused bytes are the
      // fourteenth number on their lines.
      std::array<uint8_t, 121>& bytes = first ? level.unused1 : level.unused3;
      if (seen) return Fail(LevelName() + " has two '" + std::string(keyword) + "' lines");
      seen = true;
      // The keyword and its 121 numbers make 122 tokens.
      if (tokens.size() != 122) {
        return Fail("'" + formats::Excerpt(keyword) +
                    "' takes 121 numbers, one per entry in file order");
      }
      for (size_t k = 0; k < 121; ++k) {
        int value = 0;
        if (!ParseByte(tokens[k + 1], 255, value)) {
          return Fail("'" + formats::Excerpt(tokens[k + 1]) + "' is not a number from 0 to 255");
        }
        bytes[k] = static_cast<uint8_t>(value);
      }
      return true;
    }
    return Fail("unknown line '" + formats::Excerpt(keyword) +
                "' (known: first, level, tiles, hits, unused1, unused3, trailing)");
  }

  bool GridRow(const std::vector<std::string_view>& tokens) {
    const bool tiles = grid_ == Grid::kTiles;
    const std::string what = std::string(tiles ? "tiles" : "hits") + " row " +
                             std::to_string(row_ + 1) + " of " + LevelName();
    if (tokens.size() != kSide) {
      return Fail(what + " has " + std::to_string(tokens.size()) + " cells, it needs 11");
    }
    LevelRecord& level = file_.levels.back();
    for (int column = 0; column < kSide; ++column) {
      const std::string_view token = tokens[column];
      int value = 0;
      // In tiles, 255 means no brick and is written as a dot; the number 255 itself is refused, so
      // the value has one spelling. In hits it is the other way round: 255 is a plain count and a
      // dot is an error.
      if (tiles && token == ".") {
        value = 255;
      } else if (!ParseByte(token, tiles ? 254 : 255, value)) {
        return Fail(what + ": '" + formats::Excerpt(token) + "' is not " +
                    (tiles ? "a tile code from 0 to 254 or '.' for no brick"
                           : "a hit count from 0 to 255"));
      }
      (tiles ? level.tiles : level.hits)[row_][column] = static_cast<uint8_t>(value);
    }
    ++row_;
    return true;
  }

  LevelFile file_;
  std::string error_;
  size_t line_number_ = 0;
  Grid grid_ = Grid::kNone;
  int row_ = 0;
  bool in_level_ = false, in_trailing_ = false, seen_first_ = false;
  bool seen_tiles_ = false, seen_hits_ = false, seen_unused1_ = false, seen_unused3_ = false;
};

void AppendGrid(std::ostringstream& out, const std::array<std::array<uint8_t, 11>, 11>& grid,
                bool tiles) {
  for (const auto& row : grid) {
    for (int column = 0; column < kSide; ++column) {
      // Cells are right-aligned to three characters: 7 becomes two blanks and "7". A byte has at
      // most three digits, so the padding cannot go below zero.
      std::string cell = tiles && row[column] == 255 ? "." : std::to_string(row[column]);
      out << (column ? " " : "") << std::string(3 - cell.size(), ' ') << cell;
    }
    out << '\n';
  }
}

// Writes no line when the bytes are all zero; the parser does not demand one.
void AppendUnused(std::ostringstream& out, const char* name, const std::array<uint8_t, 121>& b) {
  bool any = false;
  for (uint8_t byte : b) any = any || byte != 0;
  if (!any) return;
  out << name;
  for (uint8_t byte : b) out << ' ' << int{byte};
  out << '\n';
}

}  // namespace

bool ParseLevelsText(std::string_view text, LevelFile& file, std::string& error) {
  return LevelsParser().Parse(text, file, error);
}

std::string FormatLevelsText(const LevelFile& file) {
  std::ostringstream out;
  out << "# Zorbant levels: per level 11 rows of tiles (. = no brick) and of hit counts,\n"
         "# row 1 at the top, columns 1 to 11 from the left.\n";
  // Must come before the first level, where the parser accepts it. The int makes the stream print
  // a number, not a character.
  if (file.first != 0) out << "first " << int{file.first} << '\n';
  for (size_t n = 0; n < file.levels.size(); ++n) {
    const LevelRecord& level = file.levels[n];
    out << "\nlevel " << n << "\ntiles\n";
    AppendGrid(out, level.tiles, true);
    out << "hits\n";
    AppendGrid(out, level.hits, false);
    AppendUnused(out, "unused1", level.unused1);
    AppendUnused(out, "unused3", level.unused3);
  }
  if (!file.trailing.empty()) {
    static const char* kHex = "0123456789ABCDEF";
    out << "\ntrailing";
    // The high half of the byte comes first: 63 is written as 3F, the two-digit form ParseHexByte
    // requires.
    for (uint8_t byte : file.trailing) out << ' ' << kHex[byte >> 4] << kHex[byte & 15];
    out << '\n';
  }
  return out.str();
}

}  // namespace kit

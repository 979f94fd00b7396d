// The article's text form. One line per record; see kit/README.md for the markers that keep
// records outside the everyday form (an odd second byte, an over-long line, records past the
// reader's 1001, a record cut short) so that every article file survives the trip through text.
#include <charconv>
#include <cstdio>
#include <optional>

#include "formats/article_scramble.h"
#include "formats/message_text.h"
#include "kit/cp437.h"
#include "kit/formats.h"
#include "kit/text_lines.h"
#include "kit/utf8.h"

namespace kit {

namespace {

constexpr size_t kLineBytes = 60;
constexpr size_t kReaderLines = 1001;
// The second byte of an ordinary record, in its stored form. A record holds its text unscrambled
// but its second byte as the file has it, so second bytes pass through ScrambleArticleByte on the
// way to and from text.
constexpr uint8_t kStoredSpace = ScrambleArticleByte(' ');

// Colour code for each ink colour; 8 has none.
constexpr int kInkCodes[16] = {248, 249, 250, 251, 252, 253, 254, 255,
                               -1,  241, 242, 243, 244, 245, 246, 240};

// Pads to three digits, so 7 gives 007. The min keeps the subtraction from wrapping below zero if
// there are more digits.
std::string Decimal3(int value) {
  std::string digits = std::to_string(value);
  return std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits;
}

// Writes one byte so that ParseRecordLine reads the same byte back. Ink codes take the numeric
// form as well: {ink 9} is stored as 241 and comes back as {241}.
void AppendPlainByte(std::string& out, uint8_t byte) {
  if (byte == '{') {
    out += "{{";
  } else if (byte < 32 || byte >= 240) {
    out += "{" + Decimal3(byte) + "}";
  } else {
    AppendUtf8(out, Cp437ToUnicode(byte));
  }
}

const char* kHex = "0123456789ABCDEF";

// Accepts leading zeros, so 007 is 7, and refuses a number followed by anything else. Three digits
// at most cannot overflow the int.
std::optional<int> ParseNumber(std::string_view text, int max) {
  int value = 0;
  // Digits only: from_chars would take a minus sign, and a negative ink indexes no table.
  if (text.empty() || text.size() > 3 || text.front() == '-') return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

std::string LinePrefix(size_t line_number) {
  return "line " + std::to_string(line_number) + ": ";
}

// Reads the hex pairs of a {partial:...} line into the article's trailing bytes. Spaces may stand
// between pairs but not inside one.
bool ParsePartial(std::string_view body, size_t line_number, std::vector<uint8_t>& bytes,
                  std::string& error) {
  size_t i = 0;
  while (i < body.size()) {
    if (body[i] == ' ') {
      ++i;
      continue;
    }
    auto hex = [](char c) {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      return -1;
    };
    if (i + 1 >= body.size() || hex(body[i]) < 0 || hex(body[i + 1]) < 0) {
      error = LinePrefix(line_number) + "{partial:...} holds bytes as pairs of hex digits";
      return false;
    }
    bytes.push_back(static_cast<uint8_t>(hex(body[i]) * 16 + hex(body[i + 1])));
    i += 2;
  }
  // A whole record kept here would be read as a record when the encoded file is decoded again. 05
  // 20 41 passes, as its length byte calls for 7 bytes and only 3 are there; 00 20 is already a
  // complete empty record and is refused. The test for empty comes first because bytes[0] needs a
  // byte.
  if (bytes.empty() || bytes.size() >= size_t{2} + bytes[0]) {
    error = LinePrefix(line_number) +
            "{partial:...} must hold a record cut short (fewer bytes than its length byte "
            "promises); write a whole record as a line";
    return false;
  }
  return true;
}

// One line of text into one record.
bool ParseRecordLine(std::string_view line, size_t line_number, ArticleRecord& record,
                     std::string& error) {
  record = ArticleRecord{};
  record.second = kStoredSpace;
  bool long_line = false;
  // The marker only lifts the 60-byte limit; it adds nothing to the record, and the 255-byte limit
  // stays.
  if (line.starts_with("{long}")) {
    long_line = true;
    line.remove_prefix(6);
  }
  if (line.starts_with("{n0:")) {
    const size_t close = line.find('}');
    if (close != line.size() - 1) {
      error = LinePrefix(line_number) + "{n0:NNN} stands alone on its line";
      return false;
    }
    auto value = ParseNumber(line.substr(4, close - 4), 255);
    if (!value) {
      error = LinePrefix(line_number) + "{n0:NNN} needs a number from 0 to 255";
      return false;
    }
    record.second = ScrambleArticleByte(static_cast<uint8_t>(*value));
    return true;
  }
  bool second_given = false;
  size_t i = 0;
  while (i < line.size()) {
    // Checked at the top of the loop, so anything at all after {b1:NNN} is refused, a second
    // {b1:NNN} included.
    if (second_given) {
      error = LinePrefix(line_number) + "{b1:NNN} must end the line";
      return false;
    }
    if (line[i] == '{') {
      // The doubled brace must be tested before a closing brace is looked for, as it has none.
      if (i + 1 < line.size() && line[i + 1] == '{') {
        record.text.push_back('{');
        i += 2;
        continue;
      }
      const size_t close = line.find('}', i);
      if (close == std::string_view::npos) {
        error = LinePrefix(line_number) + "a '{' without its '}' (write {{ for a '{' in the text)";
        return false;
      }
      const std::string_view token = line.substr(i + 1, close - i - 1);
      i = close + 1;
      if (auto value = ParseNumber(token, 255)) {
        record.text.push_back(static_cast<uint8_t>(*value));
      } else if (token.starts_with("ink ")) {
        auto ink = ParseNumber(token.substr(4), 15);
        if (!ink) {
          error = LinePrefix(line_number) + "{" + formats::Excerpt(token) +
                  "}: the ink colour is a number from 0 to 15";
          return false;
        }
        if (kInkCodes[*ink] < 0) {
          error = LinePrefix(line_number) + "{ink 8}: colour 8 cannot be chosen in an article";
          return false;
        }
        record.text.push_back(static_cast<uint8_t>(kInkCodes[*ink]));
      } else if (token.starts_with("b1:")) {
        auto second = ParseNumber(token.substr(3), 255);
        if (!second) {
          error = LinePrefix(line_number) + "{b1:NNN} needs a number from 0 to 255";
          return false;
        }
        record.second = ScrambleArticleByte(static_cast<uint8_t>(*second));
        second_given = true;
      } else {
        error = LinePrefix(line_number) + "unknown {" + formats::Excerpt(token) +
                "} (known: {NNN}, {ink N}, {{)";
        return false;
      }
      continue;
    }
    char32_t character = 0;
    const size_t start = i;
    if (!DecodeUtf8(line, i, character)) {
      error = LinePrefix(line_number) + "the text is not valid UTF-8 at byte " +
              std::to_string(start + 1);
      return false;
    }
    uint8_t byte = 0;
    // Codes outside 32 to 239 can be entered only as {NNN} or {ink N}. The ink codes lie from 240
    // up, so a character mapped there would change the colour instead of being shown.
    if (!UnicodeToCp437(character, byte) || byte < 32 || byte >= 240) {
      std::string shown;
      AppendUtf8(shown, character);
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
      error = LinePrefix(line_number) + "the character " + shown + " (" + code +
              ") is not one the reader can show (code page 437, codes 32 to 239)";
      return false;
    }
    record.text.push_back(byte);
  }
  // An empty record has its own spelling, {n0:NNN}, which is also the one FormatArticleText
  // writes.
  if (second_given && record.text.empty()) {
    error = LinePrefix(line_number) + "{b1:NNN} belongs after the text of a line; use {n0:NNN}";
    return false;
  }
  // This limit holds with {long} too, because the length must fit the record's one length byte.
  if (record.text.size() > 255) {
    error = LinePrefix(line_number) + std::to_string(record.text.size()) +
            " bytes, more than a record can hold (255)";
    return false;
  }
  if (record.text.size() > kLineBytes && !long_line) {
    error = LinePrefix(line_number) + std::to_string(record.text.size()) +
            " bytes, more than the 60 a line holds (each {NNN} or {ink N} counts as one)";
    return false;
  }
  record.length = static_cast<uint8_t>(record.text.size());
  return true;
}

}  // namespace

// Writes one line per record, so that ParseArticleText can rebuild the same records. A '{' in the
// text is doubled, so text that happens to read {unread} starts with {{ and is not taken for a
// marker.
std::string FormatArticleText(const Article& article) {
  std::string out;
  for (size_t r = 0; r < article.records.size(); ++r) {
    const ArticleRecord& record = article.records[r];
    // Index 1001 is the 1002nd record, so an article of exactly 1001 records gets no marker.
    if (r == kReaderLines) out += "{unread}\n";
    // An empty record with the usual second byte becomes a blank line; one whose second byte
    // unscrambles to 65 becomes {n0:065}.
    if (record.text.empty()) {
      if (record.second != kStoredSpace) {
        out += "{n0:" + Decimal3(ScrambleArticleByte(record.second)) + "}";
      }
    } else {
      if (record.text.size() > kLineBytes) out += "{long}";
      for (uint8_t byte : record.text) AppendPlainByte(out, byte);
      if (record.second != kStoredSpace) {
        out += "{b1:" + Decimal3(ScrambleArticleByte(record.second)) + "}";
      }
    }
    out += '\n';
  }
  if (!article.trailing.empty()) {
    out += "{partial:";
    for (size_t i = 0; i < article.trailing.size(); ++i) {
      if (i) out += ' ';
      out += kHex[article.trailing[i] >> 4];
      out += kHex[article.trailing[i] & 15];
    }
    out += "}\n";
  }
  return out;
}

bool ParseArticleText(std::string_view utf8, Article& article, std::string& error) {
  Article parsed;
  bool unread_seen = false;
  bool partial_seen = false;
  const std::vector<std::string_view> lines = SplitLines(utf8);
  for (size_t index = 0; index < lines.size(); ++index) {
    const std::string_view line = lines[index];
    const size_t line_number = index + 1;
    if (partial_seen) {
      error = LinePrefix(line_number) + "nothing may follow the {partial:...} line";
      return false;
    }
    if (line == "{unread}") {
      if (unread_seen || parsed.records.size() != kReaderLines) {
        error = LinePrefix(line_number) + "{unread} belongs once, after exactly 1001 lines";
        return false;
      }
      unread_seen = true;
      continue;
    }
    if (line.starts_with("{partial:") && line.ends_with("}")) {
      // The prefix takes 9 characters and the closing brace 1: {partial:05 20} has 15 characters,
      // so 5 are passed on.
      if (!ParsePartial(line.substr(9, line.size() - 10), line_number, parsed.trailing, error)) {
        return false;
      }
      partial_seen = true;
      continue;
    }
    if (parsed.records.size() == kReaderLines && !unread_seen) {
      error = LinePrefix(line_number) + "more than 1001 lines, the most an article can have";
      return false;
    }
    ArticleRecord record;
    if (!ParseRecordLine(line, line_number, record, error)) return false;
    parsed.records.push_back(std::move(record));
  }
  article = std::move(parsed);
  return true;
}

}  // namespace kit

/*
 * Reads the issue's description from key and value lines, fills its gaps from the articles' texts
 * and derives the title, the shown date and a file name stem from it. CompleteIssueMetadata
 * touches only an empty number or date, so it belongs after ParseIssueMetadata: run before it, it
 * could leave a date taken from a number that the file then replaces. The derived forms are
 * computed from the fields at each call, so they follow later changes.
 */
#include "kit/export/issue_metadata.h"

#include <cctype>
#include <regex>
#include <utility>

namespace kit::exporter {

namespace {

// Also strips the '\r' of lines ending in CRLF. Text of nothing but white space gives an empty
// string.
std::string Trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return std::string(text.substr(begin, end - begin));
}

// YYYY, YYYY-MM or YYYY-MM-DD.
bool IsDate(const std::string& date) {
  // The whole string must match. Months are held to 01 to 12, which DateShown relies on when it
  // indexes kMonths with the month less one.
  static const std::regex kDate(R"(\d{4}(-(0[1-9]|1[0-2])(-(0[1-9]|[12]\d|3[01]))?)?)");
  return std::regex_match(date, kDate);
}

}  // namespace

std::string IssueMetadata::Title() const {
  return number.empty() ? magazine : magazine + " " + number;
}

std::string IssueMetadata::DateShown() const {
  static const char* const kMonths[] = {"Januar",    "Februar", "März",     "April",
                                        "Mai",       "Juni",    "Juli",     "August",
                                        "September", "Oktober", "November", "Dezember"};
  // The field is public and may hold anything, so the form is tested again here; an empty or
  // free-form date is returned unchanged.
  if (!IsDate(date) || date.size() == 4) return date;
  // For "1995-03", substr(5, 2) is "03", index 2, "März 1995". The parentheses make a std::string
  // first, as two char pointers cannot be added.
  const std::string month_year =
      kMonths[std::stoi(date.substr(5, 2)) - 1] + (" " + date.substr(0, 4));
  if (date.size() == 7) return month_year;
  // The round trip through stoi drops the leading zero: "05" becomes "5. ".
  return std::to_string(std::stoi(date.substr(8, 2))) + ". " + month_year;
}

// A run of other characters gives a single '-', and none at either end: "Öl & Co 2" becomes
// "oel-co-2".
std::string IssueMetadata::FileStem() const {
  // German letters as they are written without umlauts; other letters outside ASCII part words.
  static const std::pair<std::string_view, const char*> kSpelled[] = {
      {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "ae"}, {"Ö", "oe"}, {"Ü", "ue"}, {"ß", "ss"}};
  std::string stem;
  const std::string title = Title();
  for (size_t at = 0; at < title.size();) {
    bool spelled = false;
    for (const auto& [letter, written] : kSpelled) {
      if (title.compare(at, letter.size(), letter) == 0) {
        stem += written;
        at += letter.size();
        spelled = true;
        break;
      }
    }
    if (spelled) continue;
    const auto u = static_cast<unsigned char>(title[at++]);
    // The test against 0x80 keeps out bytes of multi-byte letters that a locale might count as
    // alphanumeric.
    if (std::isalnum(u) && u < 0x80) {
      stem += static_cast<char>(std::tolower(u));
    } else if (!stem.empty() && stem.back() != '-') {
      stem += '-';
    }
  }
  while (!stem.empty() && stem.back() == '-') stem.pop_back();
  return stem.empty() ? "ausgabe" : stem;
}

// Values are stored line by line, so after a failure the metadata already holds those of the lines
// before. A repeated key takes its last value, and keys not given keep what they had.
bool ParseIssueMetadata(std::string_view text, IssueMetadata& metadata, std::string& error) {
  int line_number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string line = Trim(text.substr(0, end));
    // The last line may lack a '\n'. Without the test, npos + 1 would wrap to 0 and the loop would
    // read the same text forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++line_number;
    if (line.empty() || line[0] == '#') continue;
    // Only the first colon separates, so a value may contain more of them.
    const size_t colon = line.find(':');
    const std::string where = "line " + std::to_string(line_number) + ": ";
    if (colon == std::string::npos) {
      error = where + "expected \"key: value\"";
      return false;
    }
    const std::string key = Trim(line.substr(0, colon));
    const std::string value = Trim(line.substr(colon + 1));
    std::string* field = key == "magazine"    ? &metadata.magazine
                         : key == "number"    ? &metadata.number
                         : key == "date"      ? &metadata.date
                         : key == "creator"   ? &metadata.creator
                         : key == "publisher" ? &metadata.publisher
                         : key == "language"  ? &metadata.language
                                              : nullptr;
    if (!field) {
      error = where + "unknown key '" + key +
              "', expected magazine, number, date, creator, publisher or language";
      return false;
    }
    // An empty date is refused too. An empty number is accepted and left for CompleteIssueMetadata
    // to fill.
    if (key == "date" && !IsDate(value)) {
      error = where + "the date '" + value + "' is not YYYY, YYYY-MM or YYYY-MM-DD";
      return false;
    }
    if ((key == "magazine" || key == "language") && value.empty()) {
      error = where + key + " must not be empty";
      return false;
    }
    *field = value;
  }
  return true;
}

void CompleteIssueMetadata(const std::vector<std::string>& texts, IssueMetadata& metadata) {
  if (metadata.number.empty()) {
    // The closing \b demands a year of exactly two or four digits, so "1/199" is not taken for
    // "1/19".
    static const std::regex kNumber(R"(Ausgabe\s+(\d{1,2}/\d{2}(\d{2})?)\b)");
    for (const std::string& text : texts) {
      std::smatch match;
      if (std::regex_search(text, match, kNumber)) {
        metadata.number = match[1];
        break;
      }
    }
  }
  if (metadata.date.empty() && !metadata.number.empty()) {
    // For "1/95" this is "95", giving 1995; "2/07" gives 2007. With no '/', npos + 1 is 0 and the
    // whole number is tried as the year; other lengths leave the date empty.
    const std::string year = metadata.number.substr(metadata.number.find('/') + 1);
    if (year.size() == 4) {
      metadata.date = year;
    } else if (year.size() == 2) {
      // A two-digit year of a disk magazine is of the last century or this one's first decades.
      metadata.date = (year < "80" ? "20" : "19") + year;
    }
  }
}

}  // namespace kit::exporter

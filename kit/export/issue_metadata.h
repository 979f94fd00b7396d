// What an edition says about the issue itself: the magazine's name and the issue's number, its
// date, who made and published it, its language. Taken from an optional `issue.txt` beside the
// catalogue's sources, completed from the issue's own texts where that file is silent.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kit::exporter {

struct IssueMetadata {
  std::string magazine = "ZORBANT";
  std::string number;  // "1/95", as the magazine writes it
  std::string date;    // "1995-01" or "1995": year, month and day as far as known
  std::string creator;
  std::string publisher;
  std::string language = "de";

  // "ZORBANT 1/95", or the magazine's name alone.
  std::string Title() const;
  // The date as a German reader reads it: "Januar 1995", "1. Januar 1995", "1995".
  std::string DateShown() const;
  // "zorbant-1-95": the title in lower-case letters and digits joined by '-', umlauts and ß
  // spelled out, for file names.
  std::string FileStem() const;
};

// `issue.txt`: lines "key: value" with the keys magazine, number, date, creator, publisher and
// language; blank lines and lines starting with '#' are skipped. Errors name the line.
bool ParseIssueMetadata(std::string_view text, IssueMetadata& metadata, std::string& error);

// Fills what is still unknown from the issue's texts: the number from the first
// "Ausgabe N/YY" in them, the date's year from the number.
void CompleteIssueMetadata(const std::vector<std::string>& texts, IssueMetadata& metadata);

}  // namespace kit::exporter

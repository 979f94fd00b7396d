// What the editions say about the issue: issue.txt read line by line, what is missing taken from
// the issue's texts, and the forms the title and the date take.
#include "kit/export/issue_metadata.h"

#include <gtest/gtest.h>

namespace kit::exporter {
namespace {

TEST(IssueMetadata, IssueTxtSetsWhatItNamesAndRefusesWhatItDoesNot) {
  IssueMetadata about;
  std::string error;
  // The text mixes a comment, an empty line, a blank after a value, a missing blank after a colon
  // and a CRLF line end. None of these may reach the values checked below.
  ASSERT_TRUE(ParseIssueMetadata("# about\n\nnumber: 2/96 \ndate:1996-03-07\r\ncreator: A: B\n",
                                 about, error))
      << error;
  EXPECT_EQ(about.Title(), "ZORBANT 2/96");
  EXPECT_EQ(about.date, "1996-03-07");
  EXPECT_EQ(about.creator, "A: B") << "only the first colon parts key and value";
  // The text names no language, so this is the value the parser leaves in place.
  EXPECT_EQ(about.language, "de");

  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"number 1/95\n", "line 1: expected \"key: value\""},
      {"\nauthor: x\n", "line 2: unknown key 'author'"},
      {"date: Januar 1995\n", "line 1: the date 'Januar 1995' is not YYYY, YYYY-MM or YYYY-MM-DD"},
      {"date: 1995-13\n", "is not YYYY, YYYY-MM or YYYY-MM-DD"},
      {"magazine:\n", "line 1: magazine must not be empty"},
  };
  for (const Case& c : cases) {
    IssueMetadata ignored;
    EXPECT_FALSE(ParseIssueMetadata(c.text, ignored, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
  }
}

TEST(IssueMetadata, TheNumberComesFromTheTextsWhenIssueTxtHasNone) {
  struct Case {
    std::vector<std::string> texts;
    std::string number, date;
  };
  // The first match in the order of the texts wins: 1/95 holds although a later text says 2/95.
  // The date is the year alone, with two digits widened, 95 to 1995 and 05 to 2005. A year without
  // a number and slash gives neither field.
  const Case cases[] = {
      {{"Hallo", "ZORBANT\nAusgabe 1/95\n", "Ausgabe 2/95"}, "1/95", "1995"},
      {{"Ausgabe  12/2001 ist da"}, "12/2001", "2001"},
      {{"Ausgabe 3/05"}, "3/05", "2005"},
      {{"Ausgabe 1995", "keine Nummer"}, "", ""},
  };
  for (const Case& c : cases) {
    IssueMetadata about;
    CompleteIssueMetadata(c.texts, about);
    EXPECT_EQ(about.number, c.number) << c.texts[0];
    EXPECT_EQ(about.date, c.date) << c.texts[0];
  }
  // Both fields are set beforehand, so the 1/95 in the text may change neither.
  IssueMetadata given;
  given.number = "4/95";
  given.date = "1995-08";
  CompleteIssueMetadata({"Ausgabe 1/95"}, given);
  EXPECT_EQ(given.number, "4/95") << "issue.txt holds";
  EXPECT_EQ(given.date, "1995-08");
}

TEST(IssueMetadata, TitleFileNameAndDateAsShown) {
  IssueMetadata about;
  EXPECT_EQ(about.Title(), "ZORBANT");
  EXPECT_EQ(about.FileStem(), "zorbant");
  about.number = "1/95";
  EXPECT_EQ(about.FileStem(), "zorbant-1-95");
  // Ü becomes ue and the slash a hyphen, as does the slash in the number, so the stem holds no
  // path separator.
  about.magazine = "Über/Blick";
  EXPECT_EQ(about.FileStem(), "ueber-blick-1-95");
  about.magazine = "Café";
  EXPECT_EQ(about.FileStem(), "caf-1-95") << "other letters outside ASCII part words";
  // Each precision has its own form: a year stays as it is, a month gains its German name, and a
  // day loses its leading zero, 07 becoming 7. An empty date stays empty.
  const std::pair<const char*, const char*> dates[] = {
      {"1995", "1995"}, {"1995-01", "Januar 1995"}, {"1995-03-07", "7. März 1995"}, {"", ""}};
  for (const auto& [date, shown] : dates) {
    about.date = date;
    EXPECT_EQ(about.DateShown(), shown);
  }
}

}  // namespace
}  // namespace kit::exporter

/*
 * Checks that a state dump taken while the reader is open holds its scroll values, and that they
 * are gone after it closes. The script writes reader.json into the issue directory, which is also
 * the machine's shots directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "reader/article_file.h"
#include "reader/reader.h"
#include "reader/reader_state_report.h"
#include "reader_fixture.h"

namespace reader_test {
namespace {

class ReaderStateReportTest : public ReaderTest {};

TEST_F(ReaderStateReportTest, TheDumpHoldsTheScrollStateWhileAnArticleIsOpen) {
  RegisterReaderStateReporter();
  RegisterReaderStateReporter();  // a second registration adds nothing twice
  WriteIssueFile("pics/layout1.new", PlanarBytes(0));
  std::vector<std::string> lines(101, "Text");
  WriteIssueFile("texte/F11-0.dat", ArticleBytes(lines));
  machine.LoadScript("key PgDn\nwait 100\nstate reader.json\nkey Esc\n");
  machine.Run([] { RunReader(6, 11, 0, "Bilder"); }, 60);
  std::ifstream in(issue / "reader.json");
  std::stringstream json;
  json << in.rdbuf();
  std::string text = json.str();
  // PgDn moves BottomLine from 23 to 46. The thumb has 300 / 100 = 3 rows per line, so its top is
  // 46 + 23 x 3 = 115.
  for (const char* member :
       {"\"BottomLine\": 46", "\"LastLine\": 100", "\"ThumbTop\": 115", "\"ThumbHeight\": 70",
        "\"PictureButtons\": [6, 7, 8, 9, 10]", "\"screen\": \"reader\""}) {
    EXPECT_NE(text.find(member), std::string::npos) << member << " in " << text;
  }
  // First and last match agree when the name occurs once, in spite of the two registrations.
  EXPECT_EQ(text.find("BottomLine"), text.rfind("BottomLine")) << text;
  EXPECT_EQ(machine.StateJson().find("BottomLine"), std::string::npos)
      << "absent once the reader has closed";
}

}  // namespace
}  // namespace reader_test

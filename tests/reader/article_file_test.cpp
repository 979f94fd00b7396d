/*
 * Checks how article files are named, read and unscrambled into fixed line slots. A record is a
 * length byte, a second byte and then as many text bytes as the length says. Reading puts each
 * record into its own slot in ArticleLines, pads it to 60 characters with blanks and leaves the
 * index of the last line in LastLine. The cases include empty, missing, truncated and oversized
 * input.
 */
#include <gtest/gtest.h>

#include "machine/files.h"
#include "machine/heap.h"
#include "reader/article_file.h"
#include "reader/reader_state.h"
#include "reader_fixture.h"

namespace reader_test {
namespace {

const std::string kBlank(60, ' ');

// The text must not exceed 60 characters, since the unsigned subtraction would wrap to a huge
// count.
std::string Padded(const std::string& text) {
  return text + std::string(60 - text.size(), ' ');
}

// Page 1 becomes A and page 6 F. The entry is padded to two digits and the sub-item follows the
// dash, so page 3, entry 2, sub-item 1 gives C02-1.
TEST(ArticleFileName, FollowsPageLetterEntryAndSubItem) {
  struct Case {
    uint16_t page, entry, sub_item;
    const char* name;
  } cases[] = {
      {1, 0, 0, ".\\texte\\A00-0.dat"},
      {2, 13, 0, ".\\texte\\B13-0.dat"},
      {3, 2, 1, ".\\texte\\C02-1.dat"},
      {6, 13, 5, ".\\texte\\F13-5.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(ArticleFileName(c.page, c.entry, c.sub_item), c.name);
}

TEST(DecodeLine, TurnsTheSixtyTextBytesAndLeavesTheLengthByte) {
  // Plain bytes across the whole range, the space and the colour codes among them.
  uint8_t plain[kLineTextBytes];
  // The factor 37 is odd, so the 60 values modulo 256 are all different and a byte decoded into
  // the wrong place would be noticed.
  for (uint32_t i = 0; i < kLineTextBytes; ++i) plain[i] = static_cast<uint8_t>(i * 37 + 5);
  plain[0] = ' ';
  plain[59] = 240;
  // One byte longer than a slot, to catch a decode that runs past its end.
  uint8_t slot[kLineSlotBytes + 1];
  slot[0] = 60;
  for (uint32_t i = 0; i < kLineTextBytes; ++i) slot[i + 1] = Stored(plain[i]);
  slot[kLineSlotBytes] = 0xA5;  // the byte after the slot
  DecodeLine(slot);
  EXPECT_EQ(slot[0], 60) << "the length byte is not scrambled";
  EXPECT_EQ(slot[1], 32) << "a stored space decodes to 32";
  for (uint32_t i = 0; i < kLineTextBytes; ++i) EXPECT_EQ(slot[i + 1], plain[i]) << "byte " << i;
  EXPECT_EQ(slot[kLineSlotBytes], 0xA5);
  // The same routine writes what it reads.
  DecodeLine(slot);
  // Decoding twice restores the stored bytes, so calling it again on a decoded slot would scramble
  // the text.
  for (uint32_t i = 0; i < kLineTextBytes; ++i) EXPECT_EQ(slot[i + 1], Stored(plain[i]));
}

class ReadArticleTest : public ReaderTest {
 protected:
  // Reads the bytes as an article file; nullptr reads a file that is not there.
  void Read(const Bytes* bytes) {
    if (bytes) {
      WriteIssueFile("texte/A00-0.dat", *bytes);
    } else {
      std::filesystem::remove(issue / "texte/A00-0.dat");
    }
    // ReadArticle fills this buffer, so it has to be taken first. Tests that read several times
    // reset the machine in between.
    ArticleLines = machine::HeapTake(kArticleLinesBytes);
    ReadArticle(ArticleFileName(1, 0, 0));
  }
};

TEST_F(ReadArticleTest, LastLineCountsRecordsAndShortArticlesShowBlankLines) {
  Bytes empty;
  Bytes one = ArticleBytes({"Eine Zeile"});
  Bytes three = ArticleBytes({"eins", "zwei", "drei"});
  struct Case {
    const char* what;
    const Bytes* bytes;
    // This is an index, not a count: three records give 2. One record, an empty file and a missing
    // file give 0 alike, so 0 does not prove that a line exists.
    uint16_t last_line;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty file", &empty, 0, {}},
      {"one record", &one, 0, {"Eine Zeile"}},
      {"three records", &three, 2, {"eins", "zwei", "drei"}},
      {"missing file", nullptr, 0, {}},
  };
  for (const Case& c : cases) {
    ResetMachine();
    Read(c.bytes);
    EXPECT_EQ(LastLine, c.last_line) << c.what;
    for (int line = 0; line <= 23; ++line) {
      std::string expected =
          line < static_cast<int>(c.lines.size()) ? Padded(c.lines[line]) : kBlank;
      EXPECT_EQ(LineText(line), expected) << c.what << ", line " << line;
    }
    EXPECT_EQ(machine.OpenFiles(), 0) << c.what;
  }
}

TEST_F(ReadArticleTest, RecordsOfEveryLengthFollowEachOtherDirectly) {
  Bytes text60;
  for (int i = 0; i < 60; ++i) text60.push_back(Stored(static_cast<uint8_t>('a' + i % 26)));
  std::string plain60;
  for (int i = 0; i < 60; ++i) plain60 += static_cast<char>('a' + i % 26);
  Bytes bytes;
  auto add = [&bytes](const Bytes& record) {
    bytes.insert(bytes.end(), record.begin(), record.end());
  };
  add(RawRecord(0, Stored('X'), {}));       // n = 0: the second byte is the line
  add(RawRecord(60, Stored('?'), text60));  // n = 60: the text replaces the second byte
  add(RawRecord(0, Stored(' '), {}));
  add(Record("Ende"));
  Read(&bytes);
  EXPECT_EQ(LastLine, 3);
  EXPECT_EQ(LineText(0), Padded("X"));
  EXPECT_EQ(LineText(1), plain60);
  EXPECT_EQ(LineText(2), kBlank);
  EXPECT_EQ(LineText(3), Padded("Ende"));
  EXPECT_EQ(ArticleLines[1 * kLineSlotBytes], 60) << "the length byte is kept in byte 0";
}

TEST_F(ReadArticleTest, ALengthAbove60KeepsSixtyBytesAndTheNextRecordStartsRight) {
  Bytes text;
  std::string first60;
  for (int i = 0; i < 90; ++i) {
    char c = static_cast<char>('A' + i % 26);
    text.push_back(Stored(static_cast<uint8_t>(c)));
    if (i < 60) first60 += c;
  }
  // Of the 90 text bytes 60 are kept. The other 30 must still be consumed, or the next record
  // would start in the middle of this text.
  Bytes bytes = RawRecord(90, text[0], text);
  Bytes next = Record("danach");
  bytes.insert(bytes.end(), next.begin(), next.end());
  Read(&bytes);
  EXPECT_EQ(LastLine, 1);
  EXPECT_EQ(LineText(0), first60);
  // The word danach has six letters, so a 6 here means that the reader found the true start of the
  // record.
  EXPECT_EQ(ArticleLines[kLineSlotBytes], 6) << "slot 1 holds the next record's length";
  EXPECT_EQ(LineText(1), Padded("danach"));
}

TEST_F(ReadArticleTest, AFileCutShortKeepsWhatArrived) {
  // Each tail announces 5 characters but ends early. With two text bytes present the line is ab;
  // with only the second byte it is that one character, z; with the length alone it is blank.
  struct Case {
    const char* what;
    Bytes tail;
    std::string line;
  } cases[] = {
      {"inside the text", {5, Stored('a'), Stored('a'), Stored('b')}, "ab"},
      {"after the two first bytes", {5, Stored('z')}, "z"},
      {"after the length byte", {5}, ""},
  };
  for (const Case& c : cases) {
    ResetMachine();
    Bytes bytes = ArticleBytes({"vorher"});
    bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
    Read(&bytes);
    // The incomplete record still counts as a line, whatever part of it arrived.
    EXPECT_EQ(LastLine, 1) << c.what;
    EXPECT_EQ(LineText(0), Padded("vorher")) << c.what;
    EXPECT_EQ(LineText(1), Padded(c.line)) << c.what;
  }
}

TEST_F(ReadArticleTest, ReadingStopsWhenSlot1000IsFilled) {
  std::vector<std::string> lines;
  for (int i = 0; i < 1100; ++i) lines.push_back("Zeile " + std::to_string(i));
  Bytes bytes = ArticleBytes(lines);
  Read(&bytes);
  // Slots 0 to 1000 hold 1001 lines, and the remaining 99 of the 1100 are left unread.
  EXPECT_EQ(LastLine, 1000);
  EXPECT_EQ(LineText(1000), Padded("Zeile 1000"));
  EXPECT_EQ(machine.OpenFiles(), 0);
}

}  // namespace
}  // namespace reader_test

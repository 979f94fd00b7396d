// The search of a program file for the catalogue's tables, on synthetic program files made from
// the demo's catalogue.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "formats/catalogue_tables.h"
#include "formats/catalogue_text.h"
#include "formats/program_scan.h"
#include "tests/formats/demo_catalogue.h"
#include "tests/formats/synthetic_program.h"

namespace formats {
namespace {

using test::Piece;

// Gives the offset of the first match, or npos when the bytes do not occur as one unbroken run.
size_t Find(const std::vector<uint8_t>& haystack, const std::vector<uint8_t>& needle) {
  const auto at = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
  return at == haystack.end() ? std::string::npos : static_cast<size_t>(at - haystack.begin());
}

// The parameter is the order of the tables in the program file: true puts the items first, false
// the titles. The scan may not depend on either.
class ScanInEitherOrder : public testing::TestWithParam<bool> {};

TEST_P(ScanInEitherOrder, FindsTheTablesAndGivesTheSameBytesBack) {
  const Catalogue demo = test::DemoCatalogue();
  const std::vector<uint8_t> program = test::ProgramWithCatalogue(demo, GetParam());
  const ProgramScan scan = ScanProgramFile(program);
  ASSERT_TRUE(scan.catalogue) << scan.failure;
  EXPECT_EQ(*scan.catalogue, demo);

  const size_t titles = Find(program, EncodeTitleTable(demo));
  ASSERT_NE(titles % 2, 0u) << "the tables are meant to lie at odd offsets";
  // The note has to give the offset as Find sees it, in upper-case hexadecimal. Only the start of
  // the note is compared, as more may follow the number.
  char expected[32];
  std::snprintf(expected, sizeof expected, "titles at 0x%zX", titles);
  ASSERT_FALSE(scan.notes.empty());
  EXPECT_EQ(scan.notes[0].substr(0, std::strlen(expected)), expected);

  // Extracted, written as text, read back and encoded: the very bytes of the program file.
  Catalogue back;
  std::string error;
  ASSERT_TRUE(ParseCatalogueText(FormatCatalogueText(*scan.catalogue), "x", back, error)) << error;
  // Each table is looked up on its own because the program file keeps them apart. A byte lost or
  // changed on the way through the text form would leave its table without a match.
  for (const std::vector<uint8_t>& table :
       {EncodeTitleTable(back), EncodeListIdTable(back), EncodeItemTable(back)}) {
    EXPECT_NE(Find(program, table), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, ScanInEitherOrder, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) {
                           return p.param ? "ItemsFirst" : "TitlesFirst";
                         });

// One small damage to a single table. The scan must then reject that table and still recognise the
// other two, which found_only lists in the words of the failure message.
struct NearMiss {
  std::string name;
  std::function<void(std::vector<uint8_t>& titles, std::vector<uint8_t>& ids,
                     std::vector<uint8_t>& items)>
      spoil;
  std::string found_only;
};

class ScanNearMiss : public testing::TestWithParam<NearMiss> {};

TEST_P(ScanNearMiss, IsNotTaken) {
  const Catalogue demo = test::DemoCatalogue();
  std::vector<uint8_t> titles = EncodeTitleTable(demo), ids = EncodeListIdTable(demo),
                       items = EncodeItemTable(demo);
  // The tables are spoiled after encoding, so the damage can be something no Catalogue would hold,
  // such as a table with 83 titles.
  GetParam().spoil(titles, ids, items);
  // Zeros beside the tables, as between a program's constants, so that no piece of code next to
  // them passes for a string.
  const std::vector<uint8_t> zeros(300, 0);
  const std::vector<uint8_t> program = test::SyntheticProgram(
      {{777}, {0, zeros}, {0, titles}, {0, zeros}, {1001}, {0, ids}, {55}, {0, items}, {333}});
  const ProgramScan scan = ScanProgramFile(program);
  EXPECT_FALSE(scan.catalogue);
  // The closing bracket belongs to the text searched for. Without it "titles" alone would also
  // match a message that goes on to list a further table.
  EXPECT_NE(scan.failure.find("found only " + GetParam().found_only + ")"), std::string::npos)
      << scan.failure;
  EXPECT_NE(scan.failure.find("catalog.txt"), std::string::npos) << scan.failure;
}

// The cases sit just beside what is accepted: one title too few, one list number used twice, one
// character changed in the game's list, and one item too many there. The last two show that the
// game's list is recognised by its exact items, not just by strings of a fitting shape.
INSTANTIATE_TEST_SUITE_P(
    Misses, ScanNearMiss,
    testing::Values(NearMiss{"EightyThreeTitles",
                             [](auto& titles, auto&, auto&) { titles.resize(83 * 256); },
                             "sub-list numbers, items"},
                    NearMiss{"ListNumberTwice",
                             [](auto&, auto& ids, auto&) { ids[EntryNumber(1, 0)] = 2; },
                             "titles, items"},
                    NearMiss{"GameListWithOtherItems",
                             [](auto&, auto&, auto& items) {
                               // "Starte ab Level 1" has 17 characters and byte 0 is the length,
                               // so + 17 is the last of them. The length stays right and only the
                               // text differs.
                               items[ItemNumber(6, 2) * 256 + 17] = '2';  // "Starte ab Level 2"
                             },
                             "titles, sub-list numbers"},
                    NearMiss{"GameListWithAFourthItem",
                             [](auto&, auto&, auto& items) {
                               // The length byte is set along with the text, so the slot is a
                               // well-formed string and the item can only be refused for being
                               // there at all.
                               items[ItemNumber(6, 4) * 256] = 3;
                               std::memcpy(&items[ItemNumber(6, 4) * 256 + 1], "Neu", 3);
                             },
                             "titles, sub-list numbers"}),
    [](const testing::TestParamInfo<NearMiss>& p) { return p.param.name; });

// The decoy's tables could each pass for a catalogue's but break rules the magazine keeps, so
// finding a set that fits is not enough and the candidates have to be weighed.
TEST(ProgramScan, OfTwoCandidatesTakesTheOneThatKeepsEveryRule) {
  const Catalogue demo = test::DemoCatalogue();
  Catalogue decoy = demo;
  // The three changes leave one mark in each table: a title of 30 characters, a sub-list moved
  // from entry 3 to entry 4 of page 1, and a list 1 with four items instead of five.
  decoy.titles[7] = std::string(30, 'Q');
  std::swap(decoy.list_ids[EntryNumber(1, 3)], decoy.list_ids[EntryNumber(1, 4)]);
  decoy.items[ItemNumber(1, 5)] = "";
  // The decoy comes first in the file, so a scan that stopped at its first hit would return it.
  // The demo's tables follow in another order, items before titles.
  const std::vector<uint8_t> program = test::SyntheticProgram({{101},
                                                               {0, EncodeTitleTable(decoy)},
                                                               {77},
                                                               {0, EncodeListIdTable(decoy)},
                                                               {91},
                                                               {0, EncodeItemTable(decoy)},
                                                               {203},
                                                               {0, EncodeItemTable(demo)},
                                                               {11},
                                                               {0, EncodeTitleTable(demo)},
                                                               {5},
                                                               {0, EncodeListIdTable(demo)},
                                                               {1999}});
  const ProgramScan scan = ScanProgramFile(program);
  ASSERT_TRUE(scan.catalogue) << scan.failure;
  EXPECT_EQ(*scan.catalogue, demo);
  // The second note tells that there was a choice, so a user can see that the catalogue was picked
  // from several candidates.
  ASSERT_EQ(scan.notes.size(), 2u);
  EXPECT_NE(scan.notes[1].find("candidates that keeps every rule"), std::string::npos)
      << scan.notes[1];
}

TEST(ProgramScan, RandomBytesHoldNothing) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(20240601);
  std::vector<uint8_t> bytes(300000);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  // A DOS program starts with "MZ". Setting the first byte rules out that the random bytes do so
  // by chance, which would change the expected message.
  bytes[0] = 'X';
  const ProgramScan scan = ScanProgramFile(bytes);
  EXPECT_FALSE(scan.catalogue);
  EXPECT_EQ(scan.failure,
            "is not a DOS program file; write the titles into catalog.txt in the issue directory "
            "instead");
  // Ten bytes are fewer than a DOS program header has, so the scan must refuse them without
  // reading header fields past the end.
  EXPECT_FALSE(ScanProgramFile(std::vector<uint8_t>(10, 'M')).catalogue);
}

// A packer's mark, the offset in the file where it is written, and the name that must be reported
// for it.
struct Packed {
  std::string name;
  size_t at;
  std::string signature;
  std::string packer;
};

class ScanPacked : public testing::TestWithParam<Packed> {};

TEST_P(ScanPacked, NamesThePacker) {
  std::vector<uint8_t> program = test::SyntheticProgram({{60000}});
  // The signature overwrites bytes in place and the file keeps its size. The 60000 bytes of filler
  // are there so that even the offset 0x2000 lies well inside it.
  std::memcpy(&program[GetParam().at], GetParam().signature.data(), GetParam().signature.size());
  // The packer is asked for directly as well as through the scan, so a failure shows whether the
  // recognition or the message is wrong.
  EXPECT_EQ(PackerOf(program), GetParam().packer);
  const ProgramScan scan = ScanProgramFile(program);
  EXPECT_FALSE(scan.catalogue);
  EXPECT_EQ(scan.failure, "is packed with " + GetParam().packer +
                              ", which hides its table of contents; unpack it with a DOS "
                              "unpacker, or write the titles into catalog.txt in the issue "
                              "directory instead");
}

// The synthetic header has 4 paragraphs and CS:IP 0000:0000, so the entry lies at 0x40; EXEPACK's
// signature stands just before it (CS:IP pointing past its header).
INSTANTIATE_TEST_SUITE_P(Packers, ScanPacked,
                         testing::Values(Packed{"Lzexe91", 0x1C, "LZ91", "LZEXE 0.91"},
                                         Packed{"Lzexe90", 0x1C, "LZ09", "LZEXE 0.90"},
                                         Packed{"Pklite", 0x1E, "PKLITE Copr. 1990", "PKLITE"},
                                         Packed{"Exepack", 0x3E, "RB", "EXEPACK"},
                                         Packed{"ExepackMessage", 0x2000, "Packed file is corrupt",
                                                "EXEPACK"}),
                         [](const testing::TestParamInfo<Packed>& p) { return p.param.name; });

// The failure starts with a verb because FindCatalogue puts the file's path in front of it, as in
// the error for SETUP.EXE. A change of wording here has to be made in that test too.
TEST(ProgramScan, AnUnpackedProgramWithoutTablesSaysSo) {
  const ProgramScan scan = ScanProgramFile(test::SyntheticProgram({{80000}}));
  EXPECT_FALSE(scan.catalogue);
  EXPECT_EQ(scan.failure,
            "holds no table of contents (84 titles, 84 sub-list numbers and 125 items that fit "
            "together); it may be packed or not the magazine's program; write the titles into "
            "catalog.txt in the issue directory instead");
}

}  // namespace
}  // namespace formats

// Where an issue's catalogue is found: the file given, catalog.txt, the program file, in that
// order, names matched without regard to case; and the one line when there is none.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "formats/catalogue_find.h"
#include "formats/catalogue_text.h"
#include "tests/formats/demo_catalogue.h"
#include "tests/formats/synthetic_program.h"

namespace formats {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh directory of its own and three catalogues that differ from each other in
// every title. Comparing the result with them therefore shows which source FindCatalogue took:
// entry 0 is "Text 0" in catalog.txt, "Programm 0" in the program file and "Gegeben 0" in the file
// given.
class CatalogueFind : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the directory's real name over the six X's, so the pattern has to be a
    // writable string and is read only after the call.
    std::string pattern = (fs::temp_directory_path() / "zorbant-find-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    demo_ = test::DemoCatalogue();
    for (int k = 0; k < kCatalogueEntries; ++k) {
      from_text_.titles[k] = "Text " + std::to_string(k);
      from_program_.titles[k] = "Programm " + std::to_string(k);
      given_.titles[k] = "Gegeben " + std::to_string(k);
    }
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The stream is closed when the function returns, so the bytes are on disk before the caller
  // hands the path to FindCatalogue.
  fs::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return dir_ / name;
  }
  fs::path WriteText(const std::string& name, const std::string& text) {
    return Write(name, std::vector<uint8_t>(text.begin(), text.end()));
  }

  fs::path dir_;
  Catalogue demo_;
  // Members are initialised in the order of declaration, so from_text_ is parsed before the other
  // two copy it. They are equal until SetUp gives each its own titles.
  Catalogue from_text_ = test::DemoCatalogue(), from_program_ = from_text_, given_ = from_text_;
};

TEST_F(CatalogueFind, TakesTheGivenFileThenCatalogTxtThenTheProgramFile) {
  // The program file and CATALOG.TXT are both present from the start, so each later step shows
  // which one wins. Their mixed and upper case also tests that names match in any case.
  Write("ZORBANT.Exe", test::ProgramWithCatalogue(from_program_, false));
  const fs::path text = WriteText("CATALOG.TXT", FormatCatalogueText(from_text_));
  const fs::path given = WriteText("elsewhere.txt", FormatCatalogueText(given_));

  CatalogueFound found = FindCatalogue(dir_, given);
  ASSERT_TRUE(found.catalogue) << found.error;
  EXPECT_EQ(*found.catalogue, given_);

  found = FindCatalogue(dir_, std::nullopt);
  ASSERT_TRUE(found.catalogue) << found.error;
  EXPECT_EQ(*found.catalogue, from_text_);
  EXPECT_EQ(found.origin, text);

  // With the text file gone, only the program file can supply the catalogue, and the first note
  // has to say so with the name as it is spelled on disk.
  fs::remove(text);
  found = FindCatalogue(dir_, std::nullopt);
  ASSERT_TRUE(found.catalogue) << found.error;
  EXPECT_EQ(*found.catalogue, from_program_);
  ASSERT_FALSE(found.notes.empty());
  EXPECT_EQ(found.notes[0],
            "the catalogue comes from the program file " + (dir_ / "ZORBANT.Exe").string());
}

TEST_F(CatalogueFind, AGivenProgramFileIsSearchedToo) {
  // The name does not end in .exe, so a given file cannot be recognised as a program by its ending
  // here.
  const fs::path program = Write("other.bin", test::ProgramWithCatalogue(given_, true));
  const CatalogueFound found = FindCatalogue(dir_, program);
  ASSERT_TRUE(found.catalogue) << found.error;
  EXPECT_EQ(*found.catalogue, given_);
}

TEST_F(CatalogueFind, AFaultyCatalogTxtIsNotPassedOver) {
  Write("zorbant.exe", test::ProgramWithCatalogue(from_program_, false));
  WriteText("catalog.txt", "page 1\nentry 0 | \xE2\x82\xAC\n");
  const CatalogueFound found = FindCatalogue(dir_, std::nullopt);
  EXPECT_FALSE(found.catalogue);
  EXPECT_EQ(found.error.substr(0, (dir_ / "catalog.txt:2: ").string().size()),
            (dir_ / "catalog.txt:2: ").string());
}

// Neither program yields a catalogue, and the one error tells the reason for SETUP.EXE and only
// counts the other. Removing files and adding them step by step then shows how the answer changes.
TEST_F(CatalogueFind, AProgramFileWithoutTablesIsNamed) {
  std::vector<uint8_t> packed = test::SyntheticProgram({{5000}});
  std::memcpy(&packed[0x1C], "LZ91", 4);
  Write("ZORBANT.EXE", packed);
  Write("SETUP.EXE", test::SyntheticProgram({{7000}}));
  const CatalogueFound found = FindCatalogue(dir_, std::nullopt);
  EXPECT_FALSE(found.catalogue);
  EXPECT_EQ(found.error, (dir_ / "SETUP.EXE").string() +
                             " holds no table of contents (84 titles, 84 sub-list numbers and 125 "
                             "items that fit together); it may be packed or not the magazine's "
                             "program; write the titles into catalog.txt in the issue directory "
                             "instead (nor do the other 1 program files there hold one)");
  // The packed program is now the only one left, so its own reason has to appear instead of the
  // general one.
  fs::remove(dir_ / "SETUP.EXE");
  EXPECT_NE(FindCatalogue(dir_, std::nullopt).error.find("is packed with LZEXE 0.91"),
            std::string::npos);
  // One program without tables, another with: the one with them is taken.
  Write("Z2.EXE", test::ProgramWithCatalogue(from_program_, true));
  // ZORBANT.EXE is still there and still packed; its failure must not end the search before Z2.EXE
  // is tried.
  const CatalogueFound second = FindCatalogue(dir_, std::nullopt);
  ASSERT_TRUE(second.catalogue) << second.error;
  EXPECT_EQ(*second.catalogue, from_program_);
}

TEST_F(CatalogueFind, NothingAnywhereNamesTheThreeWays) {
  WriteText("readme.txt", "nothing here");
  fs::create_directory(dir_ / "game.exe");  // a directory, not a program
  const CatalogueFound found = FindCatalogue(dir_, std::nullopt);
  EXPECT_FALSE(found.catalogue);
  EXPECT_EQ(found.error, "no catalogue for the issue in " + dir_.string() +
                             ": give one with --catalogue FILE, put catalog.txt into the issue "
                             "directory, or keep the magazine's program file (*.EXE) there");
  // A given file that cannot be read is reported by its own name, not by the general advice on the
  // three ways.
  EXPECT_EQ(FindCatalogue(dir_, dir_ / "missing.txt").error,
            "cannot read the catalogue " + (dir_ / "missing.txt").string() + "; check the name");
}

}  // namespace
}  // namespace formats

// zorbant-kit as its users run it: exit codes, one clear line per problem, outputs that are
// either complete or not there at all.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "fixture_issue.h"
#include "formats/catalogue_tables.h"
#include "formats/catalogue_text.h"
#include "kit/formats.h"
#include "support/temp_dir.h"
#include "tests/formats/demo_catalogue.h"
#include "tests/formats/synthetic_program.h"

namespace kit {
namespace {

// The exit code starts at -1, a value no test expects, so a run that never filled it in cannot
// pass for a success.
struct KitRun {
  int exit_code = -1;
  std::string out, err;
};

// Runs the tool through the shell from inside dir, so arguments can be short relative names and
// messages can be compared with those names as typed. The arguments go in unquoted for the shell
// to split. Because of the cd, a relative ZORBANT_KIT_BINARY would be looked up in dir, and
// neither path may contain a single quote.
KitRun RunKit(const test_support::TempDir& dir, const std::string& arguments) {
  const std::string out = dir / ".stdout", err = dir / ".stderr";
  const std::string command = "cd '" + dir.path() + "' && '" ZORBANT_KIT_BINARY "' " + arguments +
                              " >'" + out + "' 2>'" + err + "'";
  const int status = std::system(command.c_str());
  KitRun run;
  // std::system returns a wait status, not an exit code: exit code 2 has to be unpacked with
  // WEXITSTATUS, which means something only after a normal exit.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = test_support::ReadText(out);
  run.err = test_support::ReadText(err);
  // The two capture files lie in the directory under test, so they go before the return; otherwise
  // FilesIn would list them beside the tool's own outputs.
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

// Lists one level only, so a subdirectory shows up as a single name. The directory iterator
// promises no order; sorting makes the result comparable with a written-out list.
std::vector<std::string> FilesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Counts line ends, not lines: text without a final newline counts one fewer. A test that expects
// 1 therefore also demands that the message ends its line.
int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Code 0 belongs to help, at the top level, for a command and for its subcommand; code 2 to a
// command line that cannot be carried out as written. None of the files named here exist, so a 2
// also shows that the arguments are judged before an input is opened, which would give 1.
TEST(KitCli, HelpAndUsageErrors) {
  test_support::TempDir dir;
  const std::pair<std::string, int> cases[] = {
      {"--help", 0},
      {"article --help", 0},
      {"article encode --help", 0},
      {"picture from-png --help", 0},
      {"font --help", 0},
      {"levels decode --help", 0},
      {"check --help", 0},
      {"", 2},
      {"paint", 2},
      {"article", 2},
      {"article print x.dat", 2},
      {"article decode", 2},
      {"article decode a.dat b.dat", 2},
      {"article encode a.txt", 2},
      {"article decode a.dat -o", 2},
      {"article decode a.dat --verbose", 2},
      {"picture from-png a.png -o b.s13", 2},
      {"picture from-png a.png --as gif -o b.gif", 2},
      {"font to-png a.fnt", 2},
      {"levels encode a.txt", 2},
      {"check", 2},
  };
  for (const auto& [arguments, code] : cases) {
    const KitRun run = RunKit(dir, arguments);
    EXPECT_EQ(run.exit_code, code) << arguments;
    // Help is a result and goes to standard output; a usage error is a single line on standard
    // error.
    if (code == 0) {
      EXPECT_NE(run.out.find("usage: zorbant-kit"), std::string::npos) << arguments;
    } else {
      EXPECT_EQ(Lines(run.err), 1) << arguments << ": " << run.err;
      EXPECT_NE(run.err.find("zorbant-kit"), std::string::npos) << run.err;
    }
  }
}

// One case for each kind of bad input: exit code 1 and one line naming the file.
TEST(KitCli, BadInputIsOneLineNamingTheFile) {
  test_support::TempDir dir;
  // The first line is good and the second is not, so the message has to carry the number 2 and not
  // just name the file.
  dir.WriteText("bad.txt", "Zeile eins\nZeile {ink 8} zwei\n");
  dir.Write("short.s13", Bytes(1000, 0));
  dir.Write("short.fnt", Bytes(3000, 0));
  dir.WriteText("picture.xyz", "nothing");
  dir.WriteText("fake.png", "not a png at all");
  dir.Write("empty.dat", Bytes{});
  dir.WriteText("levels.txt", "level 0\ntiles\n1 2 3\n");
  // An escape sequence in the input must come back in the message as the visible text \x1B, never
  // as the raw byte, which a terminal would obey.
  dir.WriteText("controls.txt", "\x1b[2J\n");
  // A single line of 100000 characters: the message may quote only its beginning, followed by
  // three dots.
  dir.WriteText("long.txt", std::string(100000, 'x'));
  // A well-formed image of 10x10 pixels, one byte each, with a palette of two colours at three
  // bytes each. As the PNG itself is sound, the planar and the font conversion can object only to
  // its size.
  IndexedImage small{10, 10, Bytes(100, 0), Bytes(6, 0)};
  std::string error;
  ASSERT_TRUE(WriteIndexedPng(dir / "small.png", small, error)) << error;
  // Every output here is called out-something, which the loop at the end relies on. The case with
  // nodir expects the complaint about bad.txt, so the input's fault is reported ahead of the
  // missing output directory.
  const std::pair<std::string, std::string> cases[] = {
      {"article decode missing.dat", "missing.dat: cannot open"},
      {"article encode bad.txt -o out.dat", "bad.txt: line 2: {ink 8}: colour 8 cannot be chosen"},
      {"picture to-png short.s13 -o out.png",
       "short.s13: the file is 1000 bytes long, an S13 picture needs 65000"},
      {"picture to-png picture.xyz -o out.png", "picture.xyz: not a picture this tool knows"},
      {"picture from-png fake.png --as s13 -o out.s13", "fake.png: not a PNG file"},
      {"picture from-png small.png --as new -o out.new",
       "small.png: the image is 10x10 pixels, planar pictures are exactly 640x480"},
      {"font to-png short.fnt -o out.png",
       "short.fnt: the file is 3000 bytes long, a reader font needs 3072"},
      {"font from-png small.png -o out.fnt",
       "small.png: the image is 10x10 pixels, a font image is 128x192"},
      {"levels decode empty.dat", "empty.dat: the file is empty"},
      {"levels encode levels.txt -o out.dat",
       "levels.txt: line 3: tiles row 1 of level 0 has 3 cells"},
      {"article encode bad.txt -o nodir/out.dat", "bad.txt: line 2"},
      {"check nowhere", "nowhere: does not exist; give the issue's folder, archive or disk image"},
      {"article encode controls.txt -o out.dat",
       "controls.txt: line 1: the character \\x1B (U+001B) is not one the reader can show"},
      {"levels encode long.txt -o out.dat",
       "long.txt: line 1: 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...' outside a level"},
  };
  for (const auto& [arguments, message] : cases) {
    const KitRun run = RunKit(dir, arguments);
    EXPECT_EQ(run.exit_code, 1) << arguments;
    EXPECT_EQ(Lines(run.err), 1) << arguments << ": " << run.err;
    EXPECT_NE(run.err.find(message), std::string::npos) << arguments << ": " << run.err;
  }
  // No output, not even a half-written or temporary one, came of any of them.
  for (const std::string& name : FilesIn(dir.path())) {
    // The second prefix catches a hidden temporary file named after the output.
    EXPECT_FALSE(name.starts_with("out") || name.starts_with(".out")) << name;
  }
}

// Text to bytes and back is not letter for letter the same: {ink 9} goes in and {241} comes out,
// the form the decoder writes. The other marks, {{ and {n0:066}, return unchanged.
TEST(KitCli, ArticleAndLevelsRoundTripThroughTheirTextForms) {
  test_support::TempDir dir;
  const std::string text = "Überschrift\n\n{241}Farbe {{ und\n{n0:066}\n";
  dir.WriteText("in.txt", "Überschrift\n\n{ink 9}Farbe {{ und\n{n0:066}\n");
  ASSERT_EQ(RunKit(dir, "article encode in.txt -o a.dat").exit_code, 0);
  // Without -o the text goes to standard output; the second decode, with -o, must put the very
  // same text in a file.
  const KitRun decoded = RunKit(dir, "article decode a.dat");
  EXPECT_EQ(decoded.exit_code, 0) << decoded.err;
  EXPECT_EQ(decoded.out, text);
  ASSERT_EQ(RunKit(dir, "article decode a.dat -o b.txt").exit_code, 0);
  EXPECT_EQ(test_support::ReadText(dir / "b.txt"), text);

  // Two levels, of which only the second has a tile set, show that levels keep their places. The
  // value 255 is the largest a byte holds, and the two trailing bytes after the levels must
  // survive the text form as well.
  LevelFile levels;
  levels.levels.resize(2);
  levels.levels[1].tiles[3][4] = 255;
  levels.trailing = {1, 2};
  dir.Write("levels.dat", EncodeLevels(levels));
  ASSERT_EQ(RunKit(dir, "levels decode levels.dat -o levels.txt").exit_code, 0);
  ASSERT_EQ(RunKit(dir, "levels encode levels.txt -o again.dat").exit_code, 0);
  // ReadText serves for binary files too, since a std::string can hold zero bytes; the comparison
  // is byte for byte.
  EXPECT_EQ(test_support::ReadText(dir / "again.dat"), test_support::ReadText(dir / "levels.dat"));
  // The complete listing also proves that no temporary file is left behind by a successful run.
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"a.dat", "again.dat", "b.txt", "in.txt",
                                                           "levels.dat", "levels.txt"}));
}

// Each format goes to PNG and back and must end as the same bytes, which shows that the PNG step
// loses neither pixels nor palette.
TEST(KitCli, PicturesAndFontsRoundTripThroughPng) {
  test_support::TempDir dir;
  BclPicture bcl;
  // 5 times 3 makes the 15 pixels below. Every pixel differs and the sides are unequal, so swapped
  // axes or a padded row would change the bytes.
  bcl.width = 5, bcl.height = 3;
  bcl.pixels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  // The remainder keeps each palette byte between 0 and 63; the entries repeat after 64 bytes.
  for (size_t i = 0; i < bcl.palette.size(); ++i) bcl.palette[i] = static_cast<uint8_t>(i % 64);
  dir.Write("P001.bcl", EncodeBcl(bcl));
  ReaderFont font;
  // A glyph takes 12 bytes, which for 256 characters gives the 3072 bytes of a font file. 'A' is
  // 65, so its first row is byte 780; 0x81 sets the outermost bit on either side.
  font.glyphs[12 * 'A'] = 0x81;
  dir.Write("uview1.fnt", EncodeReaderFont(font));
  S13Picture s13;
  // 64000 pixels are 320 by 200. They all have the value 200, so a conversion that renumbered the
  // colours would show in the final comparison.
  s13.pixels.assign(64000, 200);
  dir.Write("odd-name.bin", EncodeS13(s13));  // told apart by its content
  // The order matters: each from-png reads the PNG that the to-png before it wrote. The last one
  // also asks for --dither, which must leave a picture unchanged when its colours already fit.
  const char* commands[] = {
      "picture to-png P001.bcl -o p.png",     "picture from-png p.png --as bcl -o P001-again.bcl",
      "font to-png uview1.fnt -o f.png",      "font from-png f.png -o again.fnt",
      "picture to-png odd-name.bin -o s.png", "picture from-png s.png --as s13 --dither -o s.s13"};
  for (const char* command : commands) {
    const KitRun run = RunKit(dir, command);
    // Stops at the first failure, because the later commands and comparisons need this command's
    // output.
    ASSERT_EQ(run.exit_code, 0) << command << ": " << run.err;
  }
  EXPECT_EQ(test_support::ReadText(dir / "P001-again.bcl"), test_support::ReadText(dir / "P001.bcl"));
  EXPECT_EQ(test_support::ReadText(dir / "again.fnt"), test_support::ReadText(dir / "uview1.fnt"));
  EXPECT_EQ(test_support::ReadText(dir / "s.s13"), test_support::ReadText(dir / "odd-name.bin"));
}

// The 174 are the files of the fixture's issue folder: 150 articles, ten S13 pictures, ten BCL
// pictures, layout1.new, the font, the levels and catalog.txt. A change to the fixture or to the
// demo catalogue changes this number here and in the tests below.
TEST(KitCli, CheckPassesAGoodIssue) {
  test_support::TempDir dir;
  test::WriteFixtureIssue(dir);
  const KitRun run = RunKit(dir, "check issue");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "174 files checked, no problems\n");
  EXPECT_EQ(run.err, "");
}

TEST(KitCli, CheckNamesAMissingAShortAndABadFile) {
  test_support::TempDir dir;
  test::WriteFixtureIssue(dir);
  // A missing file still counts as checked, so the total stays at 174 while the problems rise.
  std::filesystem::remove(dir / "issue/pics/seite4.s13");
  dir.Write("issue/data/uview1.fnt", Bytes(100, 0));
  // Four bytes are too few to complete even the first record, and records are counted from 0.
  dir.Write("issue/texte/B04-2.dat", Bytes{70, 0, 1, 2});
  const KitRun run = RunKit(dir, "check issue");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "174 files checked, 3 problems\n");
  EXPECT_EQ(Lines(run.err), 3) << run.err;
  EXPECT_NE(run.err.find("issue/pics/seite4.s13: missing"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("issue/data/uview1.fnt: the file is 100 bytes long"), std::string::npos);
  EXPECT_NE(run.err.find("issue/texte/B04-2.dat: the file ends inside record 0"),
            std::string::npos);
}

// Three ways for the catalogue to fail, each with exit code 1: a name that is a directory, a text
// that breaks off, and no catalogue at all.
TEST(KitCli, CheckWithABrokenCatalogueSaysWhere) {
  test_support::TempDir dir;
  test::WriteFixtureIssue(dir);
  const KitRun not_a_file = RunKit(dir, "check issue --catalogue issue");
  EXPECT_EQ(not_a_file.exit_code, 1);
  EXPECT_EQ(not_a_file.err, "cannot read the catalogue issue; check the name\n");
  // The upper-case name must be found as well, and the message must repeat it as it is on disk.
  // The text stops after one of the page's 14 entries; the fault shows only at the end, so the
  // last line, 2, is the one named.
  dir.WriteText("issue/CATALOG.TXT", "page 1\nentry 0 | Nur einer\n");
  std::filesystem::remove(dir / "issue/catalog.txt");
  const KitRun broken = RunKit(dir, "check issue");
  EXPECT_EQ(broken.exit_code, 1);
  EXPECT_EQ(broken.err,
            "issue/CATALOG.TXT:2: page 1 has 1 entries before this line; a page has "
            "14 (0 to 13)\n")
      << broken.err;
  // The lower-case file is gone already, so this leaves the issue without any catalogue.
  std::filesystem::remove(dir / "issue/CATALOG.TXT");
  const KitRun none = RunKit(dir, "check issue");
  EXPECT_EQ(none.exit_code, 1);
  EXPECT_NE(none.err.find("no catalogue for the issue in issue: give one with --catalogue FILE"),
            std::string::npos)
      << none.err;
}

// Departures from the magazine's own structure are warnings, what the program cannot show is a
// problem; both name the catalogue's file.
TEST(KitCli, CheckReportsTheCataloguesDepartures) {
  test_support::TempDir dir;
  test::WriteFixtureIssue(dir);
  // Starts from the copy beside the issue, as the one inside is what the test overwrites.
  std::string text = test_support::ReadText(dir / "catalog.txt");
  // The 11 characters are the bar, the space and the nine letters of the title; the first match is
  // page 1 entry 0. What remains is a title of 2 characters, under the usual 4 but still fully
  // shown, so it is a warning and the exit code stays 0.
  text.replace(text.find("| Editorial"), 11, "| Ed");
  dir.WriteText("issue/catalog.txt", text);
  const KitRun warned = RunKit(dir, "check issue");
  EXPECT_EQ(warned.exit_code, 0) << warned.err;
  EXPECT_EQ(warned.out, "174 files checked, no problems, 1 warning\n");
  EXPECT_EQ(warned.err,
            "issue/catalog.txt: warning: page 1 entry 0: the title has 2 characters; "
            "the magazine's have 4 to 23\n");
  // The text still holds the shortened title, so that is what has to be found now. Thirty
  // characters break both limits at once: more than the usual 23 gives the warning, more than the
  // 25 the menu shows gives the problem, and the problem alone turns the exit code to 1.
  text.replace(text.find("| Ed"), 4, "| " + std::string(30, 'E'));
  dir.WriteText("issue/catalog.txt", text);
  const KitRun cut = RunKit(dir, "check issue");
  EXPECT_EQ(cut.exit_code, 1);
  EXPECT_EQ(cut.out, "174 files checked, 1 problem, 1 warning\n");
  EXPECT_NE(cut.err.find("issue/catalog.txt: page 1 entry 0: the title has 30 characters; the "
                         "menu shows the first 25\n"),
            std::string::npos)
      << cut.err;
}

// The picture buttons are the catalogue's too: check wants the pictures its articles open, and
// the export shows them.
TEST(KitCli, ThePicturesComeFromTheCatalogue) {
  test_support::TempDir dir;
  test::WriteFixtureIssue(dir);
  // The added line gives article A00-0 pictures 7 and 5, with dashes for the buttons left empty.
  // The fixture has P007.bcl but leaves out P005.bcl, so exactly one file is missing.
  dir.WriteText("issue/catalog.txt",
                test_support::ReadText(dir / "catalog.txt") + "pictures 1 0 0 | - 7 - - 5\n");
  const KitRun run = RunKit(dir, "check issue");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "issue/pics/P005.bcl: missing\n");
  // Any valid BCL picture will do for P005, so a neighbour is copied.
  const std::string picture = test_support::ReadText(dir / "issue/pics/P004.bcl");
  dir.Write("issue/pics/P005.bcl", Bytes(picture.begin(), picture.end()));
  ASSERT_EQ(RunKit(dir, "export issue -o site").exit_code, 0);
  std::string json = test_support::ReadText(dir / "site/issue.json");
  // Taking out blanks and line ends keeps the searches below independent of how the JSON is laid
  // out. It also closes up blanks inside strings, so a searched text must not contain any.
  std::erase_if(json, [](char c) { return c == ' ' || c == '\n'; });
  EXPECT_NE(json.find("\"name\":\"A00-0\""), std::string::npos);
  // The dashes are dropped and the order of the buttons is kept: 7 before 5, not sorted.
  EXPECT_NE(json.find("\"pictures\":[7,5]"), std::string::npos);
}

// The catalogue command: the tables found in a program file, written as text, encoded back to
// the same bytes, decoded again; and checked.
TEST(KitCli, CatalogueExtractEncodeDecodeAndCheck) {
  test_support::TempDir dir;
  const formats::Catalogue demo = formats::test::DemoCatalogue();
  dir.Write("ZORBANT.EXE", formats::test::ProgramWithCatalogue(demo, true));
  // With -o the text goes to the file, and --verbose reports where the tables were found on
  // standard error.
  const KitRun extract = RunKit(dir, "catalogue extract ZORBANT.EXE -o catalog.txt --verbose");
  ASSERT_EQ(extract.exit_code, 0) << extract.err;
  EXPECT_NE(extract.err.find("zorbant-kit catalogue: titles at 0x"), std::string::npos)
      << extract.err;
  // Parsing the text again and comparing the catalogues checks the content, whatever the layout of
  // the text.
  formats::Catalogue read;
  std::string error;
  ASSERT_TRUE(
      formats::ParseCatalogueText(test_support::ReadText(dir / "catalog.txt"), "catalog.txt", read, error))
      << error;
  EXPECT_EQ(read, demo);

  ASSERT_EQ(RunKit(dir, "catalogue encode catalog.txt -o tables.bin").exit_code, 0);
  // The expected bytes come straight from the demo catalogue, so the whole way from program to
  // text to tables must lose nothing.
  const std::vector<uint8_t> tables = formats::EncodeCatalogueTables(demo);
  EXPECT_EQ(test_support::ReadText(dir / "tables.bin"), std::string(tables.begin(), tables.end()));
  const KitRun decode = RunKit(dir, "catalogue decode tables.bin");
  ASSERT_EQ(decode.exit_code, 0) << decode.err;
  // Decoding the tables must give exactly the text that extract wrote from the program.
  EXPECT_EQ(decode.out, test_support::ReadText(dir / "catalog.txt"));

  const KitRun check = RunKit(dir, "catalogue check ZORBANT.EXE");
  EXPECT_EQ(check.exit_code, 0) << check.err;
  EXPECT_EQ(check.out, "ZORBANT.EXE: 0 problems, 0 warnings\n");

  std::vector<uint8_t> packed = formats::test::SyntheticProgram({{4000}});
  // LZEXE leaves its mark LZ91 at offset 0x1C of the program's header. Just the four letters are
  // copied, without the literal's closing zero.
  std::copy_n("LZ91", 4, packed.begin() + 0x1C);
  dir.Write("PACKED.EXE", packed);
  const KitRun refused = RunKit(dir, "catalogue extract PACKED.EXE");
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            "PACKED.EXE is packed with LZEXE 0.91, which hides its table of "
            "contents; unpack it with a DOS unpacker, or write the titles into "
            "catalog.txt in the issue directory instead\n");
}

// An output that is the input, another name of it, or a directory holding it is refused before
// anything is read or written: exit code 2, one line, the input as it was.
TEST(KitCli, AnOutputOverItsInputIsRefused) {
  test_support::TempDir dir;
  Article article;
  std::string error;
  ASSERT_TRUE(ParseArticleText("Hallo\n", article, error)) << error;
  // The bytes are kept before the first run, so the end of the test can show that no refused
  // command touched the input.
  const std::string article_bytes = test_support::ReadText(dir.Write("a.dat", EncodeArticle(article)));
  dir.WriteText("a.txt", "Hallo\n");
  // 320 by 200 pixels and a full palette of 256 colours make a picture that fits S13, so the
  // refusal cannot come from the image's size.
  IndexedImage image{320, 200, Bytes(64000, 0), Bytes(768, 0)};
  ASSERT_TRUE(WriteIndexedPng(dir / "s.png", image, error)) << error;
  const std::string png_bytes = test_support::ReadText(dir / "s.png");
  // The link's target is relative and is resolved from the link's own directory, so it leads to
  // dir's a.dat.
  std::filesystem::create_symlink("a.dat", dir / "link.dat");
  // A hard link has no target to follow: only comparing the files themselves, not their names,
  // reveals that hard.png is s.png.
  std::filesystem::create_hard_link(dir / "s.png", dir / "hard.png");
  const std::pair<std::string, std::string> cases[] = {
      {"article decode a.dat -o a.dat", "the output a.dat is the input a.dat"},
      {"article decode a.dat -o link.dat", "the output link.dat is the input a.dat"},
      {"article decode ./a.dat -o a.dat", "the output a.dat is the input ./a.dat"},
      {"article encode a.txt -o a.txt", "the output a.txt is the input a.txt"},
      {"levels decode a.dat -o a.dat", "the output a.dat is the input a.dat"},
      {"picture from-png s.png --as s13 -o s.png", "the output s.png is the input s.png"},
      {"picture from-png s.png --as s13 -o hard.png", "the output hard.png is the input s.png"},
      {"picture to-png a.dat -o a.dat", "the output a.dat is the input a.dat"},
      {"font from-png s.png -o s.png", "the output s.png is the input s.png"},
      {"font to-png a.dat -o .", "the output . holds the input a.dat"},
  };
  // Exit code 2 rather than 1 shows that the refusal comes before the content is looked at: a.dat
  // is an article, yet the picture, font and levels commands complain about the output and not
  // about the format. Messages repeat both names as typed, such as ./a.dat.
  for (const auto& [arguments, message] : cases) {
    const KitRun run = RunKit(dir, arguments);
    EXPECT_EQ(run.exit_code, 2) << arguments;
    EXPECT_EQ(Lines(run.err), 1) << arguments << ": " << run.err;
    EXPECT_NE(run.err.find(message), std::string::npos) << arguments << ": " << run.err;
  }
  EXPECT_EQ(test_support::ReadText(dir / "a.dat"), article_bytes);
  EXPECT_EQ(test_support::ReadText(dir / "s.png"), png_bytes);
  EXPECT_EQ(test_support::ReadText(dir / "a.txt"), "Hallo\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.dat"));
}

// What -o names decides how it is written: a file is replaced keeping its permissions, a link
// to a file is refused and left, a device or pipe is written to and stays what it was.
TEST(KitCli, OutputsOntoFilesLinksAndDevices) {
  test_support::TempDir dir;
  dir.WriteText("a.txt", "Hallo\n");
  const std::string mine = dir.WriteText("mine.dat", "old");
  // Reading and writing for the owner alone is narrower than the usual default, so a replacement
  // that forgot to carry the permissions over would be noticed.
  std::filesystem::permissions(
      mine, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const std::string elsewhere = dir.WriteText("elsewhere/kept.dat", "kept");
  // The target lies in a subdirectory, so the final listing shows it only as elsewhere and its
  // content is checked separately.
  std::filesystem::create_symlink(elsewhere, dir / "link.dat");

  EXPECT_EQ(RunKit(dir, "article encode a.txt -o mine.dat").exit_code, 0);
  EXPECT_EQ(std::filesystem::status(mine).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const KitRun link = RunKit(dir, "article encode a.txt -o link.dat");
  EXPECT_EQ(link.exit_code, 1);
  EXPECT_EQ(link.err,
            "link.dat: is a symbolic link; name the file it leads to, or remove the "
            "link, to write there\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.dat"));
  EXPECT_EQ(test_support::ReadText(elsewhere), "kept");

  // Major 1, minor 3 is Linux's null device. An empty path means there is no device to test with,
  // and this part is left out.
  const std::string null = test_support::TestDevice(dir, "null", 1, 3);
  if (!null.empty()) {
    const KitRun written = RunKit(dir, "article encode a.txt -o " + null);
    EXPECT_EQ(written.exit_code, 0) << written.err;
    // Replacing the output by a new file, as is done for ordinary files, would leave a regular
    // file here.
    EXPECT_TRUE(std::filesystem::is_character_file(null));
    std::filesystem::remove(dir / "null");
  }
  // The standard output's name, when it is a file, writes that file.
  const KitRun stdout_name = RunKit(dir, "article decode mine.dat -o /dev/stdout");
  // RunKit sends standard output to a file, so /dev/stdout leads to a regular file here. The text
  // is Hallo because mine.dat was overwritten by the first command of this test.
  EXPECT_EQ(stdout_name.exit_code, 0) << stdout_name.err;
  EXPECT_EQ(stdout_name.out, "Hallo\n");
  EXPECT_EQ(FilesIn(dir.path()),
            (std::vector<std::string>{"a.txt", "elsewhere", "link.dat", "mine.dat"}));
}

// Inputs that would take gigabytes, or name a device without end, stop at the read limit or at
// the PNG's header, with one line and exit code 1.
TEST(KitCli, HugeInputsAreRefusedBeforeTheyAreRead) {
  test_support::TempDir dir;
  const std::string sparse = dir.WriteText("huge.dat", "");
  // Growing the file by resizing claims 2147483648 bytes without writing them. The cast makes the
  // shift 64 bits wide; in a 32-bit int the value would not fit.
  std::filesystem::resize_file(sparse, std::uintmax_t{2} << 30);
  // A valid PNG header that claims 16384x16384 pixels, with one row of data.
  const uint8_t huge_png[] = {
      0x89, 'P',  'N',  'G',  0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 'I',  'H',
      'D',  'R',  0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40, 0x00, 0x08, 0x06, 0x00, 0x00,
      0x00, 0xA9, 0xC8, 0x10, 0x84, 0x00, 0x00, 0x00, 0x0B, 'I',  'D',  'A',  'T',  0x78,
      0x9C, 0x63, 0x60, 0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x01, 0xB7, 0x58, 0x73, 0x95,
      0x00, 0x00, 0x00, 0x00, 'I',  'E',  'N',  'D',  0xAE, 0x42, 0x60, 0x82};
  dir.Write("huge.png", huge_png);
  // A good header, then a text chunk that claims 2 GB the file does not hold.
  std::string error;
  ASSERT_TRUE(WriteIndexedPng(dir / "small.png", {2, 2, Bytes(4, 0), Bytes(3, 0)}, error)) << error;
  // The first 33 bytes are the 8-byte signature and the 25-byte header chunk, so the false chunk
  // starts at offset 33. Its length 0x7FFFFFF0 is the 2147483632 of the message. The escape \xF0
  // ends by itself at the z, which is no hexadecimal digit.
  std::string lying = test_support::ReadText(dir / "small.png").substr(0, 33) + "\x7F\xFF\xFF\xF0zTXt";
  dir.WriteText("lying.png", lying);
  const std::pair<std::string, std::string> cases[] = {
      {"article decode huge.dat",
       "huge.dat: the file is 2147483648 bytes long, more than the 1 MiB"},
      {"levels encode huge.dat -o out.dat", "huge.dat: the file is 2147483648 bytes long"},
      {"article decode /dev/zero", "/dev/zero: longer than the 1 MiB"},
      {"picture to-png /dev/zero -o out.png", "/dev/zero: longer than the 1 MiB"},
      {"picture from-png /dev/zero --as bcl -o out.bcl", "/dev/zero: longer than the 4 MiB"},
      {"font from-png huge.png -o out.fnt",
       "huge.png: the image is 16384x16384 pixels, larger than any picture of an issue"},
      {"picture from-png huge.png --as new -o out.new", "huge.png: the image is 16384x16384"},
      {"picture from-png lying.png --as bcl -o out.bcl",
       "lying.png: broken PNG: the chunk 'zTXt' at offset 33 claims 2147483632 bytes"},
  };
  // A regular file is refused by its known size, so the message gives the number. /dev/zero has no
  // size to go by, so it can only be found longer than the limit, 1 or 4 MiB depending on the
  // command. Here the message must begin the line, not just occur in it.
  for (const auto& [arguments, message] : cases) {
    const KitRun run = RunKit(dir, arguments);
    EXPECT_EQ(run.exit_code, 1) << arguments;
    EXPECT_EQ(Lines(run.err), 1) << arguments << ": " << run.err;
    EXPECT_TRUE(run.err.starts_with(message)) << arguments << ": " << run.err;
  }
  for (const std::string& name : FilesIn(dir.path())) EXPECT_FALSE(name.starts_with("out")) << name;
}

// check names each file by its place in the issue once, what is wrong with it, and refuses to
// read what a link takes out of the issue.
TEST(KitCli, CheckNamesHugeUnreadableAndOutsideFiles) {
  test_support::TempDir dir;
  test::WriteFixtureIssue(dir);
  std::filesystem::resize_file(dir / "issue/texte/A00-0.dat", std::uintmax_t{2} << 30);
  // The file behind the link has the 65000 bytes of an S13 picture, so its length would raise no
  // complaint; what must be reported is where the link leads.
  const std::string secret = dir.WriteText("private/secret.s13", std::string(65000, 'x'));
  std::filesystem::remove(dir / "issue/pics/seite1.s13");
  std::filesystem::create_symlink(secret, dir / "issue/pics/seite1.s13");
  const bool root = geteuid() == 0;  // root opens any file whatever its permissions
  if (!root)
    std::filesystem::permissions(dir / "issue/texte/B04-1.dat", std::filesystem::perms::none);
  const KitRun run = RunKit(dir, "check issue");
  EXPECT_EQ(run.exit_code, 1);
  // The unreadable article is a problem only for an ordinary user, hence two or three.
  EXPECT_EQ(run.out, root ? "174 files checked, 2 problems\n" : "174 files checked, 3 problems\n");
  EXPECT_NE(run.err.find("issue/texte/A00-0.dat: the file is 2147483648 bytes long"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("issue/pics/seite1.s13: a symbolic link that leads out of the issue "
                         "directory; not read\n"),
            std::string::npos)
      << run.err;
  if (!root) {
    // The leading line end pins the path to the start of its line, so nothing may stand before it.
    EXPECT_NE(run.err.find("\nissue/texte/B04-1.dat: cannot open (Permission denied)\n"),
              std::string::npos)
        << run.err;
  }
  // A path joined to the issue's folder twice would show up as issue/issue.
  EXPECT_EQ(run.err.find("issue/issue"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kit

// zorbant-kit as its users run it: exit codes, one clear line per problem, outputs that are
// either complete or not there at all.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "fixture_issue.h"
#include "kit/formats.h"
#include "temp_dir.h"

namespace kit {
namespace {

struct KitRun {
  int exit_code = -1;
  std::string out, err;
};

KitRun RunKit(const test::TempDir& dir, const std::string& arguments) {
  const std::string out = dir / ".stdout", err = dir / ".stderr";
  const std::string command = "cd '" + dir.path() + "' && '" ZORBANT_KIT_BINARY "' " + arguments +
                              " >'" + out + "' 2>'" + err + "'";
  const int status = std::system(command.c_str());
  KitRun run;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = test::ReadText(out);
  run.err = test::ReadText(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

std::vector<std::string> FilesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(KitCli, HelpAndUsageErrors) {
  test::TempDir dir;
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
  test::TempDir dir;
  dir.WriteText("bad.txt", "Zeile eins\nZeile {ink 8} zwei\n");
  dir.Write("short.s13", Bytes(1000, 0));
  dir.Write("short.fnt", Bytes(3000, 0));
  dir.WriteText("picture.xyz", "nothing");
  dir.WriteText("fake.png", "not a png at all");
  dir.Write("empty.dat", Bytes{});
  dir.WriteText("levels.txt", "level 0\ntiles\n1 2 3\n");
  IndexedImage small{10, 10, Bytes(100, 0), Bytes(6, 0)};
  std::string error;
  ASSERT_TRUE(WriteIndexedPng(dir / "small.png", small, error)) << error;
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
      {"check nowhere", "nowhere: not a directory"},
  };
  for (const auto& [arguments, message] : cases) {
    const KitRun run = RunKit(dir, arguments);
    EXPECT_EQ(run.exit_code, 1) << arguments;
    EXPECT_EQ(Lines(run.err), 1) << arguments << ": " << run.err;
    EXPECT_NE(run.err.find(message), std::string::npos) << arguments << ": " << run.err;
  }
  // No output, not even a half-written or temporary one, came of any of them.
  for (const std::string& name : FilesIn(dir.path())) {
    EXPECT_FALSE(name.starts_with("out") || name.starts_with(".out")) << name;
  }
}

TEST(KitCli, ArticleAndLevelsRoundTripThroughTheirTextForms) {
  test::TempDir dir;
  const std::string text = "Überschrift\n\n{241}Farbe {{ und\n{n0:066}\n";
  dir.WriteText("in.txt", "Überschrift\n\n{ink 9}Farbe {{ und\n{n0:066}\n");
  ASSERT_EQ(RunKit(dir, "article encode in.txt -o a.dat").exit_code, 0);
  const KitRun decoded = RunKit(dir, "article decode a.dat");
  EXPECT_EQ(decoded.exit_code, 0) << decoded.err;
  EXPECT_EQ(decoded.out, text);
  ASSERT_EQ(RunKit(dir, "article decode a.dat -o b.txt").exit_code, 0);
  EXPECT_EQ(test::ReadText(dir / "b.txt"), text);

  LevelFile levels;
  levels.levels.resize(2);
  levels.levels[1].tiles[3][4] = 255;
  levels.trailing = {1, 2};
  dir.Write("levels.dat", EncodeLevels(levels));
  ASSERT_EQ(RunKit(dir, "levels decode levels.dat -o levels.txt").exit_code, 0);
  ASSERT_EQ(RunKit(dir, "levels encode levels.txt -o again.dat").exit_code, 0);
  EXPECT_EQ(test::ReadText(dir / "again.dat"), test::ReadText(dir / "levels.dat"));
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"a.dat", "again.dat", "b.txt", "in.txt",
                                                           "levels.dat", "levels.txt"}));
}

TEST(KitCli, PicturesAndFontsRoundTripThroughPng) {
  test::TempDir dir;
  BclPicture bcl;
  bcl.width = 5, bcl.height = 3;
  bcl.pixels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  for (size_t i = 0; i < bcl.palette.size(); ++i) bcl.palette[i] = static_cast<uint8_t>(i % 64);
  dir.Write("P001.bcl", EncodeBcl(bcl));
  ReaderFont font;
  font.glyphs[12 * 'A'] = 0x81;
  dir.Write("uview1.fnt", EncodeReaderFont(font));
  S13Picture s13;
  s13.pixels.assign(64000, 200);
  dir.Write("odd-name.bin", EncodeS13(s13));  // told apart by its content
  const char* commands[] = {
      "picture to-png P001.bcl -o p.png",     "picture from-png p.png --as bcl -o P001-again.bcl",
      "font to-png uview1.fnt -o f.png",      "font from-png f.png -o again.fnt",
      "picture to-png odd-name.bin -o s.png", "picture from-png s.png --as s13 --dither -o s.s13"};
  for (const char* command : commands) {
    const KitRun run = RunKit(dir, command);
    ASSERT_EQ(run.exit_code, 0) << command << ": " << run.err;
  }
  EXPECT_EQ(test::ReadText(dir / "P001-again.bcl"), test::ReadText(dir / "P001.bcl"));
  EXPECT_EQ(test::ReadText(dir / "again.fnt"), test::ReadText(dir / "uview1.fnt"));
  EXPECT_EQ(test::ReadText(dir / "s.s13"), test::ReadText(dir / "odd-name.bin"));
}

TEST(KitCli, CheckPassesAGoodIssue) {
  test::TempDir dir;
  test::WriteFixtureIssue(dir);
  const KitRun run = RunKit(dir, "check issue --catalogue catalogue");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "26 files checked, no problems\n");
  EXPECT_EQ(run.err, "");
}

TEST(KitCli, CheckNamesAMissingAShortAndABadFile) {
  test::TempDir dir;
  test::WriteFixtureIssue(dir);
  std::filesystem::remove(dir / "issue/pics/seite4.s13");
  dir.Write("issue/data/uview1.fnt", Bytes(100, 0));
  dir.Write("issue/texte/B04-2.dat", Bytes{70, 0, 1, 2});
  const KitRun run = RunKit(dir, "check issue --catalogue catalogue");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "26 files checked, 3 problems\n");
  EXPECT_EQ(Lines(run.err), 3) << run.err;
  EXPECT_NE(run.err.find("issue/pics/seite4.s13: missing"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("issue/data/uview1.fnt: the file is 100 bytes long"), std::string::npos);
  EXPECT_NE(run.err.find("issue/texte/B04-2.dat: the file ends inside record 0"),
            std::string::npos);
}

TEST(KitCli, CheckWithABrokenCatalogueSaysWhere) {
  test::TempDir dir;
  test::WriteFixtureIssue(dir);
  const KitRun broken = RunKit(dir, "check issue --catalogue issue");
  EXPECT_EQ(broken.exit_code, 1);
  EXPECT_NE(broken.err.find("page1.txt: cannot open"), std::string::npos) << broken.err;
}

}  // namespace
}  // namespace kit

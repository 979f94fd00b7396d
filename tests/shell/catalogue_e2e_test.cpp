// The table of contents is the issue's: a copy of the demo issue with another catalog.txt shows
// that catalogue's titles in the menu, the sub-menu, the reader and the toolkit's export, as
// --catalogue does on the demo issue itself; without a catalogue anywhere the program does not
// start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "formats/catalogue_find.h"
#include "formats/catalogue_text.h"
#include "formats/cp437.h"
#include "shell/glyphs.h"
#include "tests/headless/png_read.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Outcome {
  int exit_code = -1;
  std::string out, err;
};

Outcome Zorbant(const std::string& arguments, const fs::path& dir) {
  const std::string command = "cd '" + dir.string() + "' && '" ZORBANT_PROGRAM "' " + arguments +
                              " </dev/null >stdout.txt 2>stderr.txt";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir / "stdout.txt"),
          Slurp(dir / "stderr.txt")};
}

// The title font as the issue's layout sheet holds it: the ink of each character's 4x11 cell.
using Cell = std::array<bool, 44>;
std::map<Cell, char> IssueGlyphs(const fs::path& issue) {
  const std::string sheet = Slurp(issue / "pics" / "layout0.s13");
  auto ink = [&](int x, int y) { return sheet.at(1000 + 320 * y + x) != 0; };
  std::map<Cell, char> glyphs;
  auto add = [&](int x0, int y0, uint8_t code) {
    Cell cell;
    for (int r = 0; r < 11; ++r) {
      for (int c = 0; c < 4; ++c) cell[4 * r + c] = ink(x0 + c, y0 + r);
    }
    glyphs[cell] = static_cast<char>(code);
  };
  for (int i = 1; i <= kMainGlyphs; ++i) add(4 + 4 * (i - 1), 19, GlyphOrder[i]);
  for (int i = 1; i <= kExtraGlyphs; ++i) add(216 + 4 * (i - 1), 9, GlyphOrderExtra[i]);
  glyphs[Cell{}] = ' ';
  return glyphs;
}

// The text of count cells from (x, y) of a shot: each cell's pixels in the ink colour read as the
// glyph of the font that covers the most of them, where no more than three are left over (the
// bands have a few pixels of the ink colour of their own); '#' for a cell that is no glyph.
std::string ReadText(const IndexedPng& shot, const std::map<Cell, char>& glyphs, int x, int y,
                     size_t count) {
  std::string text;
  for (size_t k = 0; k < count; ++k) {
    Cell cell;
    for (int r = 0; r < 11; ++r) {
      for (int c = 0; c < 4; ++c) {
        cell[4 * r + c] = shot.At(x + 4 * static_cast<int>(k) + c, y + r) == kInkColour;
      }
    }
    char best = '#';
    int best_ink = -1;
    const int ink = static_cast<int>(std::count(cell.begin(), cell.end(), true));
    for (const auto& [glyph, character] : glyphs) {
      bool covered = true;
      for (size_t p = 0; p < glyph.size(); ++p) covered = covered && (!glyph[p] || cell[p]);
      const int glyph_ink = static_cast<int>(std::count(glyph.begin(), glyph.end(), true));
      if (covered && glyph_ink > best_ink && ink - glyph_ink <= 3) {
        best = character;
        best_ink = glyph_ink;
      }
    }
    text += best;
  }
  return text;
}

int TitleX(size_t length, bool right) {
  const int off = 5 * ((25 - static_cast<int>(length)) / 2);
  return right ? 213 + off : off - 2;
}

class CatalogueEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zorbant-catalogue-e2e-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(ZORBANT_DEMO_ISSUE_DIR, dir_ / "issue", fs::copy_options::recursive);
    formats::CatalogueFound demo = formats::FindCatalogue(dir_ / "issue", std::nullopt);
    ASSERT_TRUE(demo.catalogue) << demo.error;
    demo_ = *demo.catalogue;
    // Every title and item read backwards: the same lengths and characters, other texts.
    other_ = demo_;
    for (std::string& title : other_.titles) std::reverse(title.begin(), title.end());
    for (std::string& item : other_.items) std::reverse(item.begin(), item.end());
    std::ofstream(dir_ / "other.txt", std::ios::binary) << formats::FormatCatalogueText(other_);
    // The pointer waits in the footer, off the texts read.
    std::ofstream(dir_ / "script.txt")
        << "wait 3000\nmove 300 195\nwait 100\nshot menu.png\nkey Down\nwait 50\nkey Down\nwait "
           "50\nkey Down\nwait 50\n"
           "key Enter\nwait 500\nshot sub.png\nkey Enter\nwait 1500\nstate reader.json\n"
           "key Esc\nwait 1500\nkey Esc\nwait 500\nkey Esc\nwait 3000\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the menu, sub-menu and reader script in dir_/name; checks the texts shown against c.
  void ExpectShown(const formats::Catalogue& c, const std::string& arguments,
                   const std::string& name) {
    SCOPED_TRACE(name);
    fs::create_directories(dir_ / name);
    const Outcome run =
        Zorbant("--headless --script ../script.txt --max-time 60 " + arguments, dir_ / name);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const auto glyphs = IssueGlyphs(dir_ / "issue");
    const IndexedPng menu = ReadIndexedPng(ReadFileBytes((dir_ / name / "menu.png").string()));
    ASSERT_EQ(menu.width, 320);
    for (int row = 1; row <= 7; ++row) {
      for (bool right : {false, true}) {
        const std::string_view title = c.Title(1, right ? row + 6 : row - 1);
        EXPECT_EQ(
            ReadText(menu, glyphs, TitleX(title.size(), right), 43 + 16 * (row - 1), title.size()),
            title);
      }
    }
    const IndexedPng sub = ReadIndexedPng(ReadFileBytes((dir_ / name / "sub.png").string()));
    ASSERT_EQ(sub.width, 320);
    ASSERT_EQ(c.ListId(1, 3), 1);
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(ReadText(sub, glyphs, 119, 35 + 14 * i, c.Item(1, i).size()), c.Item(1, i));
    }
    const std::string state = Slurp(dir_ / name / "reader.json");
    EXPECT_NE(state.find("\"ReaderTitle\": \"" + std::string(c.Title(1, 3)) + "\""),
              std::string::npos)
        << state;
  }

  fs::path dir_;
  formats::Catalogue demo_, other_;
};

TEST_F(CatalogueEndToEnd, TheIssuesCatalogueIsTheOneShown) {
  ExpectShown(demo_, "--data ../issue", "demo");
  ExpectShown(other_, "--data ../issue --catalogue ../other.txt", "given");
  fs::copy_file(dir_ / "other.txt", dir_ / "issue" / "catalog.txt",
                fs::copy_options::overwrite_existing);
  ExpectShown(other_, "--data ../issue", "copy");

  // The toolkit's export takes the same catalogue from the issue.
  const std::string command = "cd '" + dir_.string() +
                              "' && '" ZORBANT_KIT
                              "' export issue -o texts --format text 2>kit.txt";
  ASSERT_EQ(std::system(command.c_str()), 0) << Slurp(dir_ / "kit.txt");
  const std::string index = Slurp(dir_ / "texts" / "index.txt");
  for (const auto& [page, entry] : {std::pair{1, 0}, {3, 13}, {6, 13}}) {
    const std::string title = formats::cp437::ToUtf8(other_.Title(page, entry));
    EXPECT_NE(index.find("    " + title + "  ["), std::string::npos) << title << "\n" << index;
  }
  EXPECT_NE(index.find(formats::cp437::ToUtf8(other_.Item(1, 1))), std::string::npos) << index;
}

TEST_F(CatalogueEndToEnd, WithoutACatalogueNothingStarts) {
  fs::remove(dir_ / "issue" / "catalog.txt");
  const Outcome run = Zorbant("--headless --data issue --max-time 5", dir_);
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "zorbant: no catalogue for the issue in issue: give one with --catalogue "
            "FILE, put catalog.txt into the issue directory, or keep the magazine's "
            "program file (*.EXE) there\n");
}

}  // namespace

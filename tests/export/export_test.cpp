// zorbant-kit export on a small issue made in the test: the pages, links and colours that come
// out in each format, and what happens to files that are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>

#include <nlohmann/json.hpp>

#include "fixture_issue.h"
#include "kit/export/sha256.h"
#include "kit/formats.h"
#include "kit_run.h"

namespace kit::exporter {
namespace {

namespace fs = std::filesystem;
using test::Contains;
using test::Export;
using test::Kit;
using test::KitRun;
using test_support::ReadText;
using test_support::TempDir;

// These tests run the command line through Export or Kit, then look at the exit code, the messages
// and the files written. The fixture lacks P003.bcl and A07-0.dat, so an export of the unchanged
// issue writes everything else but ends with 1. A new test that expects 0 has to add both files
// first.
class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteFixtureIssue(dir_); }
  TempDir dir_;
};

TEST_F(ExportTest, MissingFilesAreNamedAndEverythingElseIsWritten) {
  KitRun run;
  const std::string site = Export(dir_, "html", "site", &run);
  EXPECT_EQ(run.exit_code, 1);
  // One line for each missing file, and nothing else.
  const std::vector<std::string> expected_lines = {
      dir_ / "issue/pics/P003.bcl: missing, so its article shows no picture 3",
      dir_ / "issue/texte/A07-0.dat: missing, so its article is left out"};
  std::string expected;
  for (const std::string& line : expected_lines) expected += line + "\n";
  EXPECT_EQ(run.errors, expected);
  for (const char* file : {"index.html", "style.css", "issue.json", "articles/A00-0.html",
                           "articles/B13-0.html", "articles/C00-1.html", "articles/C02-1.html",
                           "pics/seite1.png", "pics/layout1.png", "pics/P000.png", "pics/P004.png",
                           "thumbs/seite6.png", "shots/spiel.png", "shots/info.png"}) {
    EXPECT_TRUE(fs::exists(site + "/" + file)) << file;
  }
  EXPECT_FALSE(fs::exists(site + "/articles/A07-0.html"));
  EXPECT_FALSE(fs::exists(site + "/pics/P003.png"));
  const std::string index = ReadText(site + "/index.html");
  // The entry stays in the contents as plain text with a note instead of a link.
  EXPECT_TRUE(Contains(index,
                       "<span class=\"missing\">Fehlt</span> <span class=\"note\">(Artikel "
                       "fehlt)</span>"));
}

TEST_F(ExportTest, DamagedFilesAreNamedAndLeftOut) {
  dir_.WriteText("issue/pics/seite5.s13", "too short");
  Article article;
  // The length field and the text agree at 70, so the record is consistent; it is refused only for
  // being too long.
  article.records.push_back({70, 0, std::vector<uint8_t>(70, 'x')});  // longer than a line
  dir_.Write("issue/texte/B13-0.dat", EncodeArticle(article));
  KitRun run;
  const std::string site = Export(dir_, "html", "site", &run);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(Contains(run.errors, dir_ / "issue/pics/seite5.s13: damaged (the file is 9 bytes "
                                          "long, an S13 picture needs 65000"))
      << run.errors;
  EXPECT_TRUE(Contains(run.errors, dir_ / "issue/texte/B13-0.dat: damaged (record 0 (offset 0) "
                                          "has the length 70"))
      << run.errors;
  EXPECT_FALSE(fs::exists(site + "/thumbs/seite5.png"));
  EXPECT_FALSE(fs::exists(site + "/pics/seite5.png"));
  EXPECT_FALSE(fs::exists(site + "/articles/B13-0.html"));
  EXPECT_TRUE(fs::exists(site + "/thumbs/seite4.png"));
  const std::string index = ReadText(site + "/index.html");
  // A damaged picture costs the page its images but not its section, and a damaged article costs
  // its entry the link but not its title.
  EXPECT_TRUE(Contains(index, "id=\"seite-5\"")) << "the page is still listed";
  EXPECT_FALSE(Contains(index, "thumbs/seite5.png"));
  EXPECT_TRUE(Contains(index, "<span class=\"missing\">Bild des Monats</span>"));
}

TEST_F(ExportTest, TheContentsFollowTheMenu) {
  const std::string index = ReadText(Export(dir_, "html", "site") + "/index.html");
  EXPECT_TRUE(Contains(index, "<html lang=\"de\">"));
  EXPECT_TRUE(Contains(index, "<a href=\"articles/A00-0.html\">Editorial</a>"));
  EXPECT_TRUE(Contains(index,
                       "<a href=\"articles/C02-1.html\">Fraktale</a> <span "
                       "class=\"note\">(4 Bilder)</span>"));
  EXPECT_TRUE(Contains(index, "<a href=\"articles/C00-1.html\">Spiel-Anleitung</a>"));
  // The game's two items start the game; they point to the game's part of the page.
  EXPECT_TRUE(Contains(index, "<a href=\"#spiel\">Starte ab Level 1</a>"));
  EXPECT_TRUE(Contains(index, "<a href=\"#spiel\">Starte ab Levelcode</a>"));
  EXPECT_TRUE(Contains(index, "src=\"thumbs/seite3.png\""));
  // Entries 0..6 are the left column, 7..13 the right one.
  const size_t left = index.find("Linke Spalte", index.find("id=\"seite-1\""));
  const size_t right = index.find("Rechte Spalte", left);
  // The angle brackets match a title standing as the whole text of an element. Fehlt is entry 7,
  // the first of the right column; Editorial sits in the left one.
  const size_t editorial = index.find(">Editorial<"), missing = index.find(">Fehlt<");
  EXPECT_TRUE(left < editorial && editorial < right && right < missing);
}

TEST_F(ExportTest, ArticlesShowTheirTextColoursAndNeighbours) {
  const std::string site = Export(dir_, "html", "site");
  // Inks become spans with the class i and the ink's number; text in the default ink gets none.
  // The anchors z1, z3 and z4 count lines from 1, blank lines included.
  const std::string editorial = ReadText(site + "/articles/A00-0.html");
  EXPECT_TRUE(Contains(editorial, "<h1><span class=\"entry-title\">Editorial</span></h1>"));
  EXPECT_TRUE(Contains(
      editorial, "<span class=\"l\" id=\"z1\"><span class=\"i14\">Überschrift</span></span>"));
  EXPECT_TRUE(Contains(editorial,
                       "<span class=\"l\" id=\"z3\">Grüße aus der Straße <span class=\"i10\">grün "
                       "</span>weiß</span>"));
  EXPECT_TRUE(Contains(editorial, "<span class=\"l\" id=\"z4\">a &lt; b &amp; c</span>"));
  EXPECT_TRUE(Contains(editorial, "<a rel=\"next\" href=\"A01-0.html\">"));
  EXPECT_FALSE(Contains(editorial, "rel=\"prev\""));
  // The missing article is skipped: the neighbour of the one before it is the one after it.
  EXPECT_TRUE(
      Contains(ReadText(site + "/articles/A06-2.html"), "<a rel=\"next\" href=\"A08-0.html\">"));
  const std::string item = ReadText(site + "/articles/C02-1.html");
  EXPECT_TRUE(Contains(item,
                       "<span class=\"entry-title\">Computerkunst</span><span "
                       "class=\"sep\">: </span><span class=\"item-title\">Fraktale</span>"));
  EXPECT_TRUE(Contains(item, "<a rel=\"prev\" href=\"C01-0.html\">"));

  // Ink i of the fixture's reader palette is (4i, 2i, 63 - 4i) on the adapter's scale.
  const std::string css = ReadText(site + "/style.css");
  // Ink 10, for example, is (40, 20, 23) on the adapter's scale of 0 to 63, and Level6To8
  // stretches each value to a byte. The style sheet defines the colour as a variable that the
  // ink's class refers to.
  for (int ink : {0, 10, 14, 15}) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", Level6To8(4 * ink), Level6To8(2 * ink),
                  Level6To8(63 - 4 * ink));
    const std::string n = std::to_string(ink);
    EXPECT_TRUE(Contains(css, "--c" + n + ": " + colour + ";")) << n;
    EXPECT_TRUE(Contains(css, ".i" + n + " { color: var(--c" + n + "); }")) << n;
  }
  EXPECT_TRUE(Contains(css, "@font-face")) << "the reader font, for the original look";
}

// The style checked below is that of a picture 4 pixels wide and 2 high. 4 of 320 is 1.25 percent,
// the rest halved is 49.375 percent on the left, and pixels 5 wide and 6 high give 4*5 to 2*6,
// which is 20 to 12.
TEST_F(ExportTest, PictureArticlesShowTheirPicturesWhereTheTextNamesThem) {
  const std::string site = Export(dir_, "html", "site");
  const std::string page = ReadText(site + "/articles/C02-1.html");
  // Captures the button number, the image path and the alternative text. Each [^>]* stays inside
  // one tag, so a match cannot run on into the next figure.
  const std::regex figure(
      "<figure class=\"picture\" id=\"bild-(\\d)\"><div class=\"screen\"[^>]*><img "
      "src=\"([^\"]+)\"[^>]* alt=\"([^\"]+)\"");
  std::vector<std::string> found;
  // The iterator goes through the page from top to bottom, so the comparison also checks the order
  // of the figures.
  for (auto it = std::sregex_iterator(page.begin(), page.end(), figure);
       it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str());
  }
  // Button 3's picture is missing, so it has no figure; 4 has no caption in the text.
  const std::vector<std::string> expected = {
      "1 ../pics/P001.png Bild 1: DIE MENGE", "2 ../pics/P002.png Bild 2: JULIA",
      "4 ../pics/P004.png Bild 4 zu Computerkunst: Fraktale"};
  EXPECT_EQ(found, expected);
  // As the viewer shows it: centred across the 320-pixel screen, pixels 1.2 times as tall.
  EXPECT_TRUE(
      Contains(page, "style=\"width: 1.2500%; margin-left: 49.3750%; aspect-ratio: 20 / 12\""));
  // Figure 1 follows the line that introduces it, before the text goes on.
  EXPECT_LT(page.find("BILD 1: DIE MENGE"), page.find("id=\"bild-1\""));
  EXPECT_LT(page.find("id=\"bild-1\""), page.find("Text eins"));
}

TEST_F(ExportTest, IssueJsonRecordsEveryFileItRead) {
  const auto json = nlohmann::json::parse(ReadText(Export(dir_, "html", "site") + "/issue.json"));
  auto digest = [](const std::string& bytes) {
    return Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  };
  // Looks a file up by name in one of the two source lists. The result is a null value when
  // nothing matches, which is what the is_null check relies on.
  auto source = [&](const char* list, const std::string& name) {
    for (const auto& file : json.at(list)) {
      if (file.at("file") == name) return file;
    }
    return nlohmann::json();
  };
  const std::string article = ReadText(dir_ / "issue/texte/A00-0.dat");
  EXPECT_EQ(source("sources", "texte/A00-0.dat"), nlohmann::json({{"file", "texte/A00-0.dat"},
                                                                  {"bytes", article.size()},
                                                                  {"sha256", digest(article)}}));
  EXPECT_FALSE(source("sources", "pics/LAYOUT1.NEW").is_null()) << "named as the issue names it";
  const std::string catalogue = ReadText(dir_ / "catalog.txt");
  // The catalogue lies outside the issue directory and has a list of its own, where it appears
  // under its bare name.
  EXPECT_EQ(source("catalogue_sources", "catalog.txt").value("sha256", ""), digest(catalogue));

  auto entry = [&](int page, int number) {
    for (const auto& e : json.at("catalogue")) {
      if (e.at("page") == page && e.at("entry") == number) return e;
    }
    return nlohmann::json();
  };
  EXPECT_EQ(entry(3, 0).at("items").at(1),
            nlohmann::json({{"number", 2}, {"text", "Starte ab Level 1"}, {"starts_game", true}}));
  const auto missing = entry(1, 7);
  EXPECT_EQ(missing.at("title"), "Fehlt");
  EXPECT_TRUE(missing.at("article").is_null());
  for (const auto& a : json.at("articles")) {
    if (a.at("name") == "C02-1") {
      // Picture 3 is listed although its file is missing: the list follows the article's buttons,
      // not the files found.
      EXPECT_EQ(a.at("pictures"), nlohmann::json({1, 2, 3, 4}));
    }
  }
  EXPECT_EQ(json.at("editions").at("search"), "search.html");
}

TEST_F(ExportTest, TextsWithoutColours) {
  const std::string out = Export(dir_, "text", "texts");
  // The title and a blank line come before the article's own lines. The ampersand and the
  // less-than sign stay as they are, where the HTML page escapes them.
  EXPECT_EQ(ReadText(out + "/A00-0.txt"),
            "Editorial\n\nÜberschrift\n\nGrüße aus der Straße grün weiß\na < b & c\n");
  // 34 bytes hold the title, the line breaks after it and the first line of text: 23 + 2 + 9.
  EXPECT_EQ(ReadText(out + "/C02-1.txt").substr(0, 34), "Computerkunst: Fraktale\n\nFraktale\n");
  const std::string index = ReadText(out + "/index.txt");
  EXPECT_TRUE(Contains(index, "    Editorial  [A00-0.txt]\n"));
  EXPECT_TRUE(Contains(index, "    Fehlt  [Artikel fehlt]\n"));
  EXPECT_TRUE(Contains(index, "  Rechte Spalte\n"));
  EXPECT_TRUE(Contains(index, "    Bild des Monats  [B13-0.txt]\n"));
  EXPECT_TRUE(Contains(index, "      - Starte ab Level 1  [startet das Spiel]\n"));
}

TEST_F(ExportTest, AnEpubBook) {
  KitRun run;
  const std::string book = ReadText(Export(dir_, "epub", "zorbant.epub", &run));
  EXPECT_EQ(run.exit_code, 1) << "the missing files still count";
  // 30 bytes of zip header plus the 28 compared here make 58, so the substr below stays in range.
  ASSERT_GT(book.size(), 58u);
  EXPECT_EQ(book.substr(30, 28), "mimetypeapplication/epub+zip");
  // Member names are stored uncompressed in a zip, so a plain search of the bytes finds them.
  for (const char* name : {"META-INF/container.xml", "OEBPS/content.opf", "OEBPS/nav.xhtml",
                           "OEBPS/text/A00-0.xhtml", "OEBPS/images/P001.png"}) {
    EXPECT_TRUE(Contains(book, name)) << name;
  }
}

TEST_F(ExportTest, AFailedExportLeavesTheOldOneInPlace) {
  const std::string site = Export(dir_, "html", "site");
  ASSERT_TRUE(fs::exists(site + "/index.html"));
  // The output already holds a good export, and a run that cannot read its input must not have
  // cleared it.
  const KitRun run = Kit(dir_, "export " + (dir_ / "no-issue") + " -o " + site);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(Contains(run.errors, "does not exist")) << run.errors;
  EXPECT_TRUE(fs::exists(site + "/index.html"));

  // This directory was not made by an export, which leaves a .zorbant-export file behind, so the
  // tool must refuse to replace it.
  dir_.WriteText("letters/keep.txt", "mine");
  const KitRun refused = Kit(dir_, "export " + (dir_ / "issue") + " -o " + (dir_ / "letters") +
                                       " --catalogue " + (dir_ / "catalog.txt"));
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_TRUE(Contains(refused.errors, "is not an earlier export")) << refused.errors;
  EXPECT_EQ(ReadText(dir_ / "letters/keep.txt"), "mine");

  // A book replaces only an earlier book.
  const std::string book = Export(dir_, "epub", "zorbant.epub");
  // The addition goes at the end, so the file still begins like an EPUB book and may be replaced.
  dir_.WriteText("zorbant.epub", ReadText(book) + "an earlier book");
  EXPECT_EQ(Kit(dir_, "export " + (dir_ / "issue") + " -o " + book + " --format epub --catalogue " +
                          (dir_ / "catalog.txt"))
                .exit_code,
            1)
      << "the missing files of the fixture";
  // The book carries its time of making, so only its tail tells the new one from the old.
  EXPECT_EQ(ReadText(book).find("an earlier book"), std::string::npos)
      << "the earlier book is replaced";
  const KitRun not_a_book =
      Kit(dir_, "export " + (dir_ / "issue") + " -o " + (dir_ / "letters/keep.txt") +
                    " --format epub --catalogue " + (dir_ / "catalog.txt"));
  EXPECT_TRUE(Contains(not_a_book.errors, "is not an EPUB book")) << not_a_book.errors;
  EXPECT_EQ(ReadText(dir_ / "letters/keep.txt"), "mine");
}

TEST_F(ExportTest, UsageErrors) {
  const std::string issue = dir_ / "issue";
  // In order: no arguments, no output, an unknown format and two issues.
  const std::string cases[] = {"export", "export " + issue,
                               "export " + issue + " -o x --format pdf",
                               "export " + issue + " " + issue + " -o x"};
  for (const std::string& arguments : cases) {
    const KitRun run = Kit(dir_, arguments);
    // Wrong usage ends with 2, unlike the 1 of an export with missing files.
    EXPECT_EQ(run.exit_code, 2) << arguments;
    EXPECT_TRUE(Contains(run.errors, "zorbant-kit export: ")) << run.errors;
  }
}

// An export never replaces the issue or the catalogue it reads, even from inside an earlier
// export: that output is refused before anything is read.
TEST_F(ExportTest, AnOutputHoldingItsInputIsRefused) {
  // The export is made first so that site counts as an earlier export and could be replaced.
  // Without the marker file asserted next, the refusals could have another cause.
  const std::string site = Export(dir_, "html", "site");
  ASSERT_TRUE(fs::exists(site + "/.zorbant-export"));
  // Both inputs are moved to where an output would sweep them away: the issue into the old site,
  // the catalogue into old/.
  fs::rename(dir_ / "issue", site + "/issue");
  fs::create_directory(dir_ / "old");
  fs::rename(dir_ / "catalog.txt", dir_ / "old/catalog.txt");
  // The output is the parent of the issue, then the issue itself with a trailing slash, then the
  // directory of the catalogue. The last is no earlier export either, but that refusal ends with
  // 1, so exit code 2 shows which check comes first.
  const std::string cases[] = {
      "export " + site + "/issue -o " + site + " --catalogue " + (dir_ / "old/catalog.txt"),
      "export " + site + "/issue -o " + site + "/issue/ --catalogue " + (dir_ / "old/catalog.txt"),
      "export " + site + "/issue -o " + (dir_ / "old") + " --catalogue " +
          (dir_ / "old/catalog.txt"),
  };
  for (const std::string& arguments : cases) {
    const KitRun run = Kit(dir_, arguments);
    EXPECT_EQ(run.exit_code, 2) << arguments;
    EXPECT_TRUE(Contains(run.errors, "zorbant-kit export: the output ")) << run.errors;
    EXPECT_TRUE(Contains(run.errors, "which writing it would destroy")) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  }
  EXPECT_TRUE(fs::exists(site + "/issue/texte/A00-0.dat"));
  EXPECT_TRUE(fs::exists(dir_ / "old/catalog.txt"));
  EXPECT_TRUE(fs::exists(site + "/index.html"));
}

// A file of the issue that is a link to somewhere outside it is named and left out: neither its
// bytes nor its checksum get into the export.
TEST_F(ExportTest, LinksLeavingTheIssueArePublishedNowhere) {
  S13Picture secret;
  // 320 by 200 pixels make 64000, so this is a valid picture. A damaged one would be left out
  // anyway, and the test would show nothing about the link.
  secret.pixels.assign(64000, 77);
  dir_.Write("private/holiday.s13", EncodeS13(secret));
  const std::string secret_bytes = ReadText(dir_ / "private/holiday.s13");
  const std::string digest = Sha256Hex(
      std::span(reinterpret_cast<const uint8_t*>(secret_bytes.data()), secret_bytes.size()));
  // create_symlink fails if the name exists, so the real picture has to go first.
  fs::remove(dir_ / "issue/pics/seite1.s13");
  fs::create_symlink(dir_ / "private/holiday.s13", dir_ / "issue/pics/seite1.s13");
  for (const char* format : {"html", "epub"}) {
    KitRun run;
    const std::string out = Export(dir_, format, std::string("out-") + format, &run);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(Contains(run.errors, dir_ / "issue/pics/seite1.s13: a symbolic link that leads "
                                            "out of the issue directory; not read, so its "
                                            "picture is left out\n"))
        << run.errors;
    EXPECT_FALSE(Contains(run.errors, "holiday")) << run.errors;
    std::string everything;
    // A site is a directory and a book is one file; both end up in one string to search.
    if (fs::is_directory(out)) {
      EXPECT_FALSE(fs::exists(out + "/pics/seite1.png"));
      for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (entry.is_regular_file()) everything += ReadText(entry.path().string());
      }
    } else {
      everything = ReadText(out);
    }
    // The digest would give away the file even without its pixels, and the absolute path would
    // give away where the issue was kept.
    EXPECT_FALSE(Contains(everything, digest)) << format;
    EXPECT_FALSE(Contains(everything, "\"file\": \"pics/seite1.s13\"")) << format;
    EXPECT_FALSE(Contains(everything, "holiday")) << format;
    EXPECT_FALSE(Contains(everything, dir_.path())) << format << ": where the issue lay";
  }
}

// Of two names that differ only in case, the export shows the one the program opens: the exact
// name if there is one, else the first in byte order.
TEST_F(ExportTest, OfTwoNamesInDifferentCaseTheProgramsChoiceIsShown) {
  // The different widths, 3 and 5, tell in the result which file was taken.
  BclPicture narrow, wide;
  narrow.width = 3, narrow.height = 1, narrow.pixels.assign(3, 1);
  wide.width = 5, wide.height = 1, wide.pixels.assign(5, 2);
  // With the exact name gone, byte order decides: P is 0x50 and p is 0x70, so P000.BCL comes
  // before p000.bcl. Both names can exist only on a file system that tells case apart.
  fs::remove(dir_ / "issue/pics/P000.bcl");
  dir_.Write("issue/pics/p000.bcl", EncodeBcl(narrow));
  dir_.Write("issue/pics/P000.BCL", EncodeBcl(wide));
  const std::string site = Export(dir_, "html", "site");
  const std::string png = ReadText(site + "/pics/P000.png");
  ASSERT_GT(png.size(), 24u);
  // The width takes bytes 16 to 19 of a PNG, most significant first, so a small width shows in
  // byte 19.
  EXPECT_EQ(static_cast<uint8_t>(png[19]), 5) << "the width in the PNG's header";
  EXPECT_TRUE(Contains(ReadText(site + "/issue.json"), "\"file\": \"pics/P000.BCL\""));
  // The picture, too, is named as the issue names it, not as the program asks for it.
  for (const char* other : {"\"file\": \"pics/p000.bcl\"", "\"file\": \"pics/P000.bcl\""}) {
    EXPECT_FALSE(Contains(ReadText(site + "/issue.json"), other)) << other;
  }
}

}  // namespace
}  // namespace kit::exporter

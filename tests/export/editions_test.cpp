// The editions an export writes of one issue: the same bytes every time, the book's account of
// the issue (title, makers, date, cover, time of change), the site, texts and book side by side
// and linked, the search's index, and the program put into the site.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "fixture_issue.h"
#include "kit/export/markup.h"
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

// A member of a zip archive, empty when it is not there.
std::string Member(const std::string& archive, const std::string& name) {
  zip_error_t error;
  // The zero means libzip does not free the buffer, so the archive string must outlive the zip
  // handle.
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (!zip) {
    // zip_open_from_source takes over the source only when it succeeds; after a failure it still
    // has to be freed here.
    if (source) zip_source_free(source);
    return "";
  }
  std::string out;
  zip_stat_t stat;
  if (zip_stat(zip, name.c_str(), 0, &stat) == 0) {
    out.resize(stat.size);
    zip_file_t* file = zip_fopen(zip, name.c_str(), 0);
    if (file) {
      zip_fread(file, out.data(), out.size());
      zip_fclose(file);
    }
  }
  zip_close(zip);
  return out;
}

// Every file below a directory, by its name inside it.
std::map<std::string, std::string> Tree(const std::string& root) {
  // The map sorts by name, so two trees compare equal whatever order the directory iterator visits
  // them in.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), root).string()] = ReadText(entry.path().string());
    }
  }
  return files;
}

// Gives each regular file below dir the same modification time; a test can then make a single file
// newer.
void SetTimes(const std::string& dir, fs::file_time_type time) {
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) fs::last_write_time(entry.path(), time);
  }
}

fs::file_time_type FileTime(int64_t seconds) {
  return std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(seconds)));
}

// Each test gets its own temporary directory with a fresh fixture issue, so edits to dir_ do not
// reach other tests.
class EditionsTest : public ::testing::Test {
 protected:
  void SetUp() override { test::WriteFixtureIssue(dir_); }
  // Adds the optional description of the issue. It lies beside the issue directory, not in it, and
  // its ampersand lets a test see the XML escaping. Tests that skip this call see what the export
  // works out alone.
  void WriteAbout() {
    dir_.WriteText("issue.txt",
                   "# the fixture\nmagazine: ZORBANT\nnumber: 1/95\ndate: 1995-01\n"
                   "creator: Redaktion & Freunde\npublisher: ZORBANT-Crew\n");
  }
  TempDir dir_;
};

TEST_F(EditionsTest, TwoExportsOfOneIssueAreTheSameBytes) {
  WriteAbout();
  const std::string first = ReadText(Export(dir_, "epub", "first.epub"));
  const std::string second = ReadText(Export(dir_, "epub", "second.epub"));
  ASSERT_FALSE(first.empty());
  // Compared as a boolean so that a failure prints this message and not two binary books.
  EXPECT_TRUE(first == second) << "the two books differ";
  const auto all = Tree(Export(dir_, "all", "all-1"));
  EXPECT_EQ(all, Tree(Export(dir_, "all", "all-2")));
  EXPECT_TRUE(all.count("zorbant-1-95.epub"));
  // That book says where the site and the texts are, so it is not the book made alone.
  EXPECT_EQ(all.at("zorbant-1-95.epub").substr(30, 28), "mimetypeapplication/epub+zip");
}

TEST_F(EditionsTest, TheBookRecordsSourceDateEpochElseTheNewestFileOfTheIssue) {
  // The order matters: the whole issue is set back first, then one file is made newer. The other
  // way round, SetTimes would wipe out the 2003 date.
  SetTimes(dir_ / "issue", FileTime(631152000));                              // 1990-01-01
  fs::last_write_time(dir_ / "issue/texte/B13-0.dat", FileTime(1046649600));  // 2003-03-03
  const std::string newest = ReadText(Export(dir_, "epub", "a.epub"));
  EXPECT_TRUE(Contains(Member(newest, "OEBPS/content.opf"),
                       "<meta property=\"dcterms:modified\">2003-03-03T00:00:00Z</meta>"));

  const std::string given =
      ReadText(Export(dir_, "epub", "b.epub", nullptr, "", "SOURCE_DATE_EPOCH=1000000000"));
  EXPECT_TRUE(Contains(Member(given, "OEBPS/content.opf"),
                       "<meta property=\"dcterms:modified\">2001-09-09T01:46:40Z</meta>"));
  // And so do the zip's own times: 2001-09-09 01:46:40 in the DOS form, at byte 10.
  ASSERT_GT(given.size(), 14u);
  // The DOS form packs hours from bit 11, minutes from bit 5 and seconds halved: 2048 + 1472 + 20
  // = 3540, low byte first.
  EXPECT_EQ(uint8_t(given[10]) | uint8_t(given[11]) << 8, (1 << 11) | (46 << 5) | 20);

  KitRun run;
  Export(dir_, "epub", "c.epub", &run, "", "SOURCE_DATE_EPOCH=soon");
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_TRUE(Contains(run.errors, "SOURCE_DATE_EPOCH")) << run.errors;
}

TEST_F(EditionsTest, TheBookSaysWhichIssueItIs) {
  WriteAbout();
  const std::string book = ReadText(Export(dir_, "epub", "book.epub"));
  const std::string opf = Member(book, "OEBPS/content.opf");
  for (const char* part :
       {"<dc:title>ZORBANT 1/95</dc:title>", "<dc:creator>Redaktion &amp; Freunde</dc:creator>",
        "<dc:publisher>ZORBANT-Crew</dc:publisher>", "<dc:date>1995-01</dc:date>",
        "<dc:language>de</dc:language>", "<dc:identifier id=\"book-id\">urn:uuid:",
        "href=\"images/cover.png\" media-type=\"image/png\" properties=\"cover-image\""}) {
    EXPECT_TRUE(Contains(opf, part)) << part;
  }
  // The cover is the 320x200 menu page at 5x6 pixels a pixel: 1600x1200, the screen's 4:3.
  const std::string cover = Member(book, "OEBPS/images/cover.png");
  ASSERT_GT(cover.size(), 24u);
  // In a PNG the width starts at byte 16 and the height at byte 20, both big-endian: 0x0640 is
  // 1600 and 0x04B0 is 1200. The explicit length keeps the string from ending at its first zero
  // byte.
  EXPECT_EQ(cover.substr(16, 8), std::string("\0\0\x06\x40\0\0\x04\xB0", 8));

  // Without issue.txt the number comes from the issue's own texts.
  fs::remove(dir_ / "issue.txt");
  const std::string bare = Member(ReadText(Export(dir_, "epub", "bare.epub")), "OEBPS/content.opf");
  EXPECT_TRUE(Contains(bare, "<dc:title>ZORBANT</dc:title>")) << "the fixture names no issue";
  EXPECT_FALSE(Contains(bare, "<dc:date>"));
  // An article that says 2/96 supplies both the number and the date, but only a year: no month is
  // made up.
  dir_.Write("issue/texte/B13-0.dat", test::ArticleBytes("Das Bild des Monats\nAusgabe 2/96\n"));
  const std::string found =
      Member(ReadText(Export(dir_, "epub", "found.epub")), "OEBPS/content.opf");
  EXPECT_TRUE(Contains(found, "<dc:title>ZORBANT 2/96</dc:title>"));
  EXPECT_TRUE(Contains(found, "<dc:date>1996</dc:date>"));

  // The first key is valid, so the error must point at the second line.
  dir_.WriteText("issue.txt", "number: 3/95\nissue: 3\n");
  KitRun run;
  Export(dir_, "epub", "bad.epub", &run);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(Contains(run.errors, "issue.txt: line 2: unknown key 'issue'")) << run.errors;
}

TEST_F(EditionsTest, TheEditionsWrittenTogetherLinkToEachOther) {
  WriteAbout();
  const std::string out = Export(dir_, "all", "all");
  for (const char* name : {"index.html", "search.html", "favicon.png", "text/index.txt",
                           "text/A00-0.txt", "zorbant-1-95.epub", "articles/A00-0.html"}) {
    EXPECT_TRUE(fs::exists(out + "/" + name)) << name;
  }
  // The number 1/95 becomes 1-95 in the file name, since a slash would start a directory. Links
  // are relative to the page that holds them, hence the leading ../ in the pages one directory
  // down.
  const std::string index = ReadText(out + "/index.html");
  EXPECT_TRUE(Contains(index, "href=\"zorbant-1-95.epub\""));
  EXPECT_TRUE(Contains(index, "href=\"text/index.txt\""));
  EXPECT_TRUE(Contains(index, "<link rel=\"icon\" type=\"image/png\" href=\"favicon.png\">"));
  EXPECT_TRUE(Contains(index, "<title>ZORBANT 1/95 – Inhalt</title>"));
  EXPECT_TRUE(Contains(ReadText(out + "/articles/A00-0.html"), "href=\"../text/A00-0.txt\""));
  const std::string texts = ReadText(out + "/text/index.txt");
  EXPECT_TRUE(Contains(texts, "../index.html")) << texts;
  EXPECT_TRUE(Contains(texts, "../zorbant-1-95.epub")) << texts;
  const auto json = nlohmann::json::parse(ReadText(out + "/issue.json"));
  EXPECT_EQ(json.at("editions").at("book"), "zorbant-1-95.epub");
  EXPECT_EQ(json.at("issue").at("title"), "ZORBANT 1/95");
  EXPECT_TRUE(Contains(Member(ReadText(out + "/zorbant-1-95.epub"), "OEBPS/ausgabe.xhtml"),
                       "<code>index.html</code>"));

  // A site alone points to nothing that is not there.
  const std::string site = ReadText(Export(dir_, "html", "site") + "/index.html");
  // The quote after .epub limits the search to the end of an attribute value, so prose mentioning
  // a book would not count.
  EXPECT_FALSE(Contains(site, ".epub\""));
  EXPECT_FALSE(Contains(site, "text/index.txt"));
}

TEST_F(EditionsTest, TheSearchIndexHoldsEveryLineOfEveryArticle) {
  const std::string out = Export(dir_, "html", "site");
  const std::string script = ReadText(out + "/search-index.js");
  const std::string start = "window.zorbantSearchIndex = ";
  ASSERT_TRUE(Contains(script, start));
  const std::string data = script.substr(script.find(start) + start.size());
  // What follows the assignment is JSON up to the closing semicolon. It is searched from the end
  // because article lines may contain semicolons.
  const auto index = nlohmann::json::parse(data.substr(0, data.rfind(';')));
  ASSERT_EQ(index.size(), 149u) << "every article the fixture has: all but the missing one";
  const auto& editorial = index.at(0);
  EXPECT_EQ(editorial.at("href"), "articles/A00-0.html");
  // Index 2 is the third line, anchor z3 in the article page; its colour changes leave no trace in
  // the indexed text.
  EXPECT_EQ(editorial.at("lines").at(2), "Grüße aus der Straße grün weiß");
  const std::string page = ReadText(out + "/search.html");
  EXPECT_TRUE(Contains(page, "<script src=\"search-index.js\"></script>"));
  EXPECT_TRUE(Contains(ReadText(out + "/index.html"), "action=\"search.html\""));
}

TEST_F(EditionsTest, WithTheProgramTheSiteRunsTheMagazineOnThisIssue) {
  const std::string web = dir_ / "web";
  for (const char* name : {"index.html", "words.js", "page.js", "style.css", "zorbant.js"}) {
    dir_.WriteText(std::string("web/") + name, std::string("the build's ") + name);
  }
  // The length is given because the first byte is zero.
  dir_.WriteText("web/zorbant.wasm", std::string("\0asm\1\0\0\0", 8));
  // The program finds its table of contents in the issue, which the export does not read; a link
  // out of the issue is not followed.
  dir_.WriteText("issue/catalog.txt", "page 1\n");
  dir_.WriteText("secret.txt", "not the issue's");
  // The target is in the temporary directory but outside issue/, so following the link would
  // publish a file that is not part of the issue.
  fs::create_symlink(dir_ / "secret.txt", dir_ / "issue/texte/LINK.DAT");
  const std::string out = Export(dir_, "html", "site", nullptr, " --with-program --program " + web);
  EXPECT_EQ(ReadText(out + "/program/index.html"), "the build's index.html");
  EXPECT_EQ(ReadText(out + "/program/zorbant.js"), "the build's zorbant.js");
  // The loader carries the program and the issue's files as Base64 text inside a script, the files
  // keyed by their names relative to the issue directory.
  EXPECT_FALSE(fs::exists(out + "/program/zorbant.wasm")) << "it is in the loader";
  const std::string loader = ReadText(out + "/program/zorbant-issue.js");
  const std::string article = ReadText(dir_ / "issue/texte/A00-0.dat");
  EXPECT_TRUE(Contains(loader, "\"texte/A00-0.dat\":\"" + Base64(article) + "\""));
  EXPECT_TRUE(Contains(loader, "var wasm = \"" + Base64(std::string("\0asm\1\0\0\0", 8)) + "\""));
  EXPECT_TRUE(Contains(loader, "\"catalog.txt\":\"" + Base64("page 1\n") + "\""));
  EXPECT_FALSE(Contains(loader, "LINK.DAT"));
  EXPECT_TRUE(Contains(ReadText(out + "/index.html"),
                       "<a class=\"original\" href=\"program/index.html\">Im Original lesen</a>"));

  struct Case {
    std::string more;
    int exit_code;
    std::string says;
  };
  // A directory without a build fails with 1; --program without --with-program is a usage error
  // with 2.
  const Case cases[] = {
      {" --with-program --program " + (dir_ / "nothing"), 1, "not a browser build"},
      {" --program " + web, 2, "--program WEBDIR goes with --with-program"},
  };
  for (const Case& c : cases) {
    KitRun run;
    Export(dir_, "html", "refused", &run, c.more);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.more;
    EXPECT_TRUE(Contains(run.errors, c.says)) << run.errors;
    // One line only: the fixture's missing files would add lines of their own, so the refusal
    // comes before the issue is reported on.
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_FALSE(fs::exists(dir_ / "refused"));
  }
  const KitRun book = Kit(dir_, "export " + (dir_ / "issue") + " -o " + (dir_ / "b.epub") +
                                    " --format epub --with-program");
  EXPECT_EQ(book.exit_code, 2) << "the program goes into a site, not a book";
}

}  // namespace
}  // namespace kit::exporter

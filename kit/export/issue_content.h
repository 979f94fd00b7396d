// Everything an export shows of one issue, read from its files and the catalogue's sources:
// the menu's entries, the articles as the reader shows them, the pictures as images, and a
// checksum of every file read. What is missing or damaged is noted and left out.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "kit/catalogue_entries.h"
#include "kit/export/issue_metadata.h"
#include "kit/export/shown_article.h"
#include "kit/formats.h"

namespace kit::exporter {

struct ArticleView {
  ArticleRef ref;
  std::string stem;           // "C02-1", after the article file
  std::string source;         // the file's name in the issue, "texte/C02-1.dat"
  std::string title;          // the entry's title, as the reader shows it
  std::string item;           // the sub-menu item's text; empty for an entry's own article
  std::vector<int> pictures;  // picture numbers of the picture buttons, in button order
  std::vector<ShownLine> lines;
};

struct PictureView {
  std::string source;  // "pics/P007.bcl", as the issue names it
  std::string name;    // "P007": the exported image is pics/<name>.png
  IndexedImage image;
};

struct SourceFile {
  std::string name;  // relative to the issue directory, as it is named there
  size_t bytes = 0;
  std::string sha256;
};

struct IssueContent {
  IssueMetadata about;
  std::vector<CatalogueEntry> catalogue;
  std::vector<ArticleView> articles;          // in menu order: page, entry, item
  std::vector<PictureView> pictures;          // the files' own pictures, then the article pictures
  std::optional<IndexedImage> thumbnails[6];  // 110x111 of each page, in the menu's colours
  std::optional<IndexedImage> game_shot;      // the game window at the start of a game
  std::optional<IndexedImage> info_shot;      // the info screen after its first pass
  std::optional<IndexedImage> cover;          // menu page 1 as the program composes it
  Palette16 reader_palette{};                 // the reader's 16 colours, 6-bit levels
  bool reader_palette_known = false;
  std::optional<ReaderFont> reader_font;
  int levels = 0;                             // level records in the level file
  std::vector<SourceFile> sources;            // the issue's files that were read
  int64_t newest_file_time = 0;               // of those files, seconds since 1970
  std::vector<SourceFile> catalogue_sources;  // the catalogue's file and issue.txt, when read
  // One line each: the file, named within the issue (what issue.json publishes says nothing of
  // where the issue lay on the exporting machine), and what is wrong.
  std::vector<std::string> problems;
};

// The pictures that the picture buttons of an article open (none for most articles).
std::vector<int> PicturesOfArticle(const std::vector<formats::PictureArticle>& pictures,
                                   const ArticleRef& ref);
// "pics/P007.bcl" for picture 7.
std::string PictureFileName(int number);

// pictures: the articles with picture buttons, as the catalogue gives them.
IssueContent ReadIssueContent(
    const std::string& issue_dir, const std::vector<CatalogueEntry>& catalogue,
    const std::vector<formats::PictureArticle>& pictures = formats::UsualPictureTable());

// The article of a catalogue entry or item, when the menu opens one (the game's items do not).
const ArticleView* FindArticle(const IssueContent& issue, const ArticleRef& ref);
bool StartsGame(const CatalogueEntry& entry, const CatalogueItem& item);

}  // namespace kit::exporter

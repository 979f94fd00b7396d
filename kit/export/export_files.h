// The files of an export, by their names inside it, before they are written anywhere.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "kit/export/issue_content.h"

namespace kit::exporter {

using ExportFiles = std::map<std::string, std::string>;  // name -> bytes

// What one export writes, so that editions written side by side (--format all) point to each
// other: the site at the top, the texts in text/, the book beside the site.
struct ExportContext {
  bool site = false, texts = false, book = false;
  bool program = false;   // the browser build is in the site, in program/
  std::string book_name;  // "zorbant-1-95.epub", inside the export when `book` and `site`
  int64_t time = 0;       // the time recorded as the book's last change
};

// pics/<name>.png for every picture, thumbs/seite<k>.png, shots/spiel.png and shots/info.png.
// Errors (a PNG that cannot be encoded) go to `problems`.
void AddPictureFiles(const IssueContent& issue, ExportFiles& files,
                     std::vector<std::string>& problems);

// The web site: index.html, articles/<stem>.html, search.html and its index, style.css, the
// scripts, favicon.png, issue.json and the pictures.
ExportFiles BuildHtmlSite(const IssueContent& issue, const ExportContext& context,
                          std::vector<std::string>& problems);
// One UTF-8 text file per article (<stem>.txt) and index.txt, without colours.
ExportFiles BuildTextExport(const IssueContent& issue, const ExportContext& context);
// The EPUB 3 book as one file; false with the reason when the archive cannot be made.
bool BuildEpubBook(const IssueContent& issue, const ExportContext& context, std::string& book,
                   std::vector<std::string>& problems, std::string& error);

// issue.json: what the issue is, the catalogue, the articles and their files, the pictures, the
// editions written beside the site, and a SHA-256 of every source file read.
std::string IssueJson(const IssueContent& issue, const ExportContext& context);

}  // namespace kit::exporter

// The files of an export, by their names inside it, before they are written anywhere.
#pragma once
#include <map>
#include <string>

#include "kit/export/issue_content.h"

namespace kit::exporter {

using ExportFiles = std::map<std::string, std::string>;  // name -> bytes

// pics/<name>.png for every picture, thumbs/seite<k>.png, shots/spiel.png and shots/info.png.
// Errors (a PNG that cannot be encoded) go to `problems`.
void AddPictureFiles(const IssueContent& issue, ExportFiles& files,
                     std::vector<std::string>& problems);

// The web site: index.html, articles/<stem>.html, style.css, view.js, issue.json, the pictures.
ExportFiles BuildHtmlSite(const IssueContent& issue, std::vector<std::string>& problems);
// One UTF-8 text file per article (<stem>.txt) and index.txt, without colours.
ExportFiles BuildTextExport(const IssueContent& issue);
// The EPUB 3 book as one file.
std::string BuildEpubBook(const IssueContent& issue, std::vector<std::string>& problems);

// issue.json: the catalogue, the articles and their files, the pictures, and a SHA-256 of every
// source file read.
std::string IssueJson(const IssueContent& issue);

}  // namespace kit::exporter

// `zorbant-kit export`: one issue to a web site, plain texts, an EPUB book or all three side
// by side, written whole or not at all.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kit/catalogue_entries.h"

namespace kit::exporter {

enum class ExportFormat { kHtml, kText, kEpub, kAll };

struct ExportRequest {
  std::string issue_dir;
  std::vector<CatalogueEntry> catalogue;
  // The articles with picture buttons, as the catalogue gives them.
  std::vector<formats::PictureArticle> pictures = formats::UsualPictureTable();
  // The file the catalogue came from, whose digest issue.json keeps; issue.txt beside it names
  // the issue. Empty: neither.
  std::string catalogue_file;
  ExportFormat format = ExportFormat::kHtml;
  std::string out;  // a directory, or the book's file for kEpub
  // The time the book records as its last change: SOURCE_DATE_EPOCH when set, otherwise the
  // newest of the issue's files, so that one issue always gives the same bytes.
  bool time_given = false;
  int64_t time = 0;
  // A browser build of the program (its index.html, page.js, zorbant.js ...) to put into the
  // site with this issue; empty: none.
  std::string program_dir;
};

struct ExportResult {
  bool written = false;               // the output is in place
  std::vector<std::string> problems;  // missing or damaged source files, one line each
  std::string error;                  // why nothing was written
};

ExportResult ExportIssue(const ExportRequest& request);

}  // namespace kit::exporter

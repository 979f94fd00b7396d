// `zorbant-kit export`: one issue to a web site, plain texts or an EPUB book, written whole
// or not at all.
#pragma once
#include <string>
#include <vector>

#include "kit/catalogue_sources.h"

namespace kit::exporter {

enum class ExportFormat { kHtml, kText, kEpub };

struct ExportResult {
  bool written = false;               // the output is in place
  std::vector<std::string> problems;  // missing or damaged source files, one line each
  std::string error;                  // why nothing was written
};

// OUT is a directory for the site and the texts, and the book's file for EPUB. The catalogue
// came from the sources in catalogue_dir (empty: from the catalogue's fixed structure).
ExportResult ExportIssue(const std::string& issue_dir, const std::vector<CatalogueEntry>& catalogue,
                         const std::string& catalogue_dir, ExportFormat format,
                         const std::string& out);

}  // namespace kit::exporter

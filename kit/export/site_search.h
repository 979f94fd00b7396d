// The site's full-text search: search.html, its script, and the index the export writes as a
// script of its own, so that the search works from file:// and from any static server alike.
#pragma once
#include "kit/export/export_files.h"

namespace kit::exporter {

// search.html, search.js and search-index.js (every article's lines as plain text).
void AddSearchFiles(const IssueContent& issue, ExportFiles& files);

}  // namespace kit::exporter

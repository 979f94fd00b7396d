// The web site's one style sheet: the issue's ink colours, a clean modern view, and the
// original look in the issue's own reader font (embedded, so it works from file:// too).
#pragma once
#include <string>

#include "kit/export/issue_content.h"

namespace kit::exporter {

constexpr const char* kReaderFontFamily = "Zorbant Reader";

std::string SiteStyleSheet(const IssueContent& issue);
// Remembers the chosen view between pages; the pages work the same without it.
std::string ViewScript();

}  // namespace kit::exporter

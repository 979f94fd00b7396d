// Parts that every page of the web site shares: the head (language, favicon, style sheet) and
// the search form. `root` is the way from the page to the site's top ("" or "../").
#pragma once
#include <string>

#include "kit/export/issue_content.h"

namespace kit::exporter {

std::string PageHead(const IssueContent& issue, const std::string& title, const std::string& root);
std::string SearchForm(const std::string& root, const std::string& query);

}  // namespace kit::exporter

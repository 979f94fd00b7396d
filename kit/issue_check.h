// The checks of `zorbant-kit check`: every file an issue's program reads, found, long enough,
// and within the limits of its format.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kit/catalogue_entries.h"

namespace kit {

// What check and export say of a file that a symbolic link takes out of the issue directory.
inline constexpr const char* kLinkOutside =
    "a symbolic link that leads out of the issue directory; not read";

struct IssueCheckResult {
  int files_checked = 0;
  std::vector<std::string> problems;  // one line each, naming the file
};

// articles: the articles the catalogue opens (see ArticlesOpened). With extra_articles, every
// article file present in texte/ is checked as well. pictures: the articles with picture
// buttons, whose pictures must be there.
IssueCheckResult CheckIssue(
    const std::string& directory, const std::vector<ArticleRef>& articles, bool extra_articles,
    const std::vector<formats::PictureArticle>& pictures = formats::UsualPictureTable());

// The problems of single files, for the checker and for tests; `name` starts every line.
std::vector<std::string> CheckS13File(const std::string& name, std::span<const uint8_t> bytes,
                                      bool palette_shown);
std::vector<std::string> CheckPlanarFile(const std::string& name, std::span<const uint8_t> bytes);
std::vector<std::string> CheckFontFile(const std::string& name, std::span<const uint8_t> bytes);
std::vector<std::string> CheckBclFile(const std::string& name, std::span<const uint8_t> bytes);
std::vector<std::string> CheckArticleFile(const std::string& name, std::span<const uint8_t> bytes);
std::vector<std::string> CheckLevelFile(const std::string& name, std::span<const uint8_t> bytes);

}  // namespace kit

// An article's text and pictures as (X)HTML, shared by the web site and the EPUB book: one
// element per line, a span per ink, the pictures as figures where the text introduces them.
#pragma once
#include <string>
#include <vector>

#include "kit/export/issue_content.h"

namespace kit::exporter {

// "Computerkunst: Fraktale Welten" for an item, the entry's title alone otherwise.
std::string ArticleDisplayTitle(const ArticleView& article);
// The inside of the article's h1: the entry's title as the reader shows it, then the item's.
std::string ArticleHeadingMarkup(const ArticleView& article);

struct ArticlePicture {
  int button = 0;       // 1..5
  int number = 0;       // the picture's number
  std::string caption;  // from the text's "Bild N: ..." line, else empty
  int after_line = -1;  // the figure follows this line; -1: after the text
};
// The pictures of an article and where their figures go.
std::vector<ArticlePicture> PlaceArticlePictures(const ArticleView& article);

// The text block with its figures; images are looked for as <picture_dir><name>.png. Pictures
// that the export does not have (missing or damaged) get no figure.
std::string ArticleBodyMarkup(const ArticleView& article, const IssueContent& issue,
                              const std::string& picture_dir);

// The CSS classes i0..i15 for the inks, and custom properties --c0..--c15, in the issue's own
// reader colours (the adapter's default colours when the issue has none).
std::string InkStyles(const IssueContent& issue);

}  // namespace kit::exporter

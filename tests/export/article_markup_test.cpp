/*
 * Checks the HTML an article is turned into: which lines run on as a paragraph, how lines are
 * numbered for links, how the title is written, and where pictures and their captions go. Markup
 * renders plain strings as an article; Body does the same but strips the line ids, so the
 * paragraph cases can compare the whole output exactly. The numbering test searches Markup's
 * output for the ids instead. The last test fills an ArticleView by hand, because it needs a title
 * and pictures.
 */
#include "kit/export/article_markup.h"

#include <gtest/gtest.h>

#include <regex>

namespace kit::exporter {
namespace {

// Each string becomes a line with a single run in the default ink, so the expected markup needs no
// colour spans.
std::string Markup(const std::vector<std::string>& lines) {
  ArticleView article;
  for (const std::string& text : lines) article.lines.push_back({{kDefaultInk, text}});
  return ArticleBodyMarkup(article, IssueContent{}, "");
}

// The markup without the lines' ids, which TheLinesAreNumberedForLinks looks at.
std::string Body(const std::vector<std::string>& lines) {
  // The pattern takes the space before the attribute too, so `<span class="l" id="z2">` becomes
  // `<span class="l">`.
  return std::regex_replace(Markup(lines), std::regex(" id=\"z[0-9]+\""), "");
}

// Lines that the author broke only because the next word did not fit run on as one paragraph
// (for the modern view to flow); every other break stays.
TEST(ArticleMarkup, WrappedProseBecomesParagraphs) {
  const std::string full = std::string(47, 'a') + " word";  // 52 columns
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string markup;
  };
  // A break counts as wrapping when the next word would have passed column 52. "Moin,
  // Byte-Freund!" has 18 columns, and a space and "Da" make 21, so that break was meant. The
  // indented, list and rule cases start with a full line on purpose: width alone would join them,
  // and only the look of the second line keeps them apart. After a hyphen the spans touch with no
  // newline between, so the word reads as one.
  const Case cases[] = {
      {"a word that did not fit",
       {full, "continued here", "short"},
       "<span class=\"p\"><span class=\"l\">" + full +
           "</span>\n<span class=\"l\">continued here</span></span>\n<span "
           "class=\"l\">short</span>\n"},
      {"a word that would have fitted: a deliberate break",
       {"Moin, Byte-Freund!", "Da ist sie"},
       "<span class=\"l\">Moin, Byte-Freund!</span>\n<span class=\"l\">Da ist sie</span>\n"},
      {"a word split by a hyphen joins up",
       {std::string(45, 'a') + " Disk-", "Magazin"},
       "<span class=\"p\"><span class=\"l\">" + std::string(45, 'a') +
           " Disk-</span><span class=\"l\">Magazin</span></span>\n"},
      {"indented lines never run on",
       {full, "  code line"},
       "<span class=\"l\">" + full + "</span>\n<span class=\"l\">  code line</span>\n"},
      {"a list item starts afresh",
       {full, "- item"},
       "<span class=\"l\">" + full + "</span>\n<span class=\"l\">- item</span>\n"},
      {"rules stay apart",
       {full, "──── BILD ────"},
       "<span class=\"l\">" + full + "</span>\n<span class=\"l\">──── BILD ────</span>\n"},
      {"an empty line ends a paragraph",
       {full, "", "next"},
       "<span class=\"l\">" + full +
           "</span>\n<span class=\"l\"></span>\n<span class=\"l\">next</span>\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Body(c.lines), "<div class=\"text\">\n" + c.markup + "</div>\n") << c.what;
  }
}

// A link to line n of an article (the search's results) finds it by its id, in paragraphs too.
TEST(ArticleMarkup, TheLinesAreNumberedForLinks) {
  const std::string full = std::string(47, 'a') + " word";
  // 23 spaces before the 5 letters of "Titel" put it in the middle of 52 columns, which is what
  // earns the line its extra class.
  const std::string markup =
      Markup({std::string(23, ' ') + "Titel", full, "continued here", "", "end"});
  EXPECT_NE(markup.find("<span class=\"l c\" id=\"z1\">"), std::string::npos) << markup;
  EXPECT_NE(markup.find("<span class=\"p\"><span class=\"l\" id=\"z2\">"), std::string::npos);
  for (int n = 3; n <= 5; ++n) {
    EXPECT_NE(markup.find("<span class=\"l\" id=\"z" + std::to_string(n) + "\">"),
              std::string::npos)
        << n;
  }
  EXPECT_EQ(markup.find("id=\"z6\""), std::string::npos);
}

TEST(ArticleMarkup, TitlesAndPicturePlaces) {
  ArticleView article;
  article.title = "Computerkunst";
  article.item = "Fraktale & mehr";
  // The plain title keeps "&" as it is; only the markup below escapes it.
  EXPECT_EQ(ArticleDisplayTitle(article), "Computerkunst: Fraktale & mehr");
  EXPECT_EQ(ArticleHeadingMarkup(article),
            "<span class=\"entry-title\">Computerkunst</span><span class=\"sep\">: </span><span "
            "class=\"item-title\">Fraktale &amp; mehr</span>");

  // "BILD 2" means the article's second picture, number 7 here, not picture number 2. Results keep
  // this list's order even though the text names the second picture first.
  article.pictures = {6, 7, 8};
  for (const char* text : {"Intro", "─── BILD 2: DER RINGPLANET ───", "bild 1:  Berge  ", "Ende"}) {
    article.lines.push_back({{kDefaultInk, text}});
  }
  const std::vector<ArticlePicture> placed = PlaceArticlePictures(article);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0].number, 6);
  // Counted from 0, unlike the ids in the markup: "bild 1" is the third line. Lower case is
  // accepted, and the spaces around the caption are dropped.
  EXPECT_EQ(placed[0].after_line, 2);
  EXPECT_EQ(placed[0].caption, "Berge");
  EXPECT_EQ(placed[1].after_line, 1);
  EXPECT_EQ(placed[1].caption, "DER RINGPLANET");
  EXPECT_EQ(placed[2].after_line, -1) << "no line names picture 3: it goes after the text";
  EXPECT_EQ(placed[2].caption, "");
}

}  // namespace
}  // namespace kit::exporter

// The web site of an issue: the contents as the menu has them, a page per article, the
// search, and what the issue is, in German like the magazine.
#include <cstdio>

#include "kit/export/article_markup.h"
#include "kit/export/export_files.h"
#include "kit/export/markup.h"
#include "kit/export/site_page.h"
#include "kit/export/site_search.h"
#include "kit/export/site_style.h"
#include "kit/png_files.h"

namespace kit::exporter {

// Opens the document and leaves body open, so each caller has to write the closing tags itself.
// The root argument is the way back to the site's top folder: "" for the contents page, "../" for
// a page under articles/. The title is escaped here, so callers hand over plain text, while root
// goes in as it is.
std::string PageHead(const IssueContent& issue, const std::string& title, const std::string& root) {
  return "<!DOCTYPE html>\n<html lang=\"" + EscapeHtml(issue.about.language) +
         "\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         EscapeHtml(title) + "</title>\n<link rel=\"icon\" type=\"image/png\" href=\"" + root +
         "favicon.png\">\n<link rel=\"stylesheet\" href=\"" + root +
         "style.css\">\n</head>\n<body>\n";
}

// A plain GET form, so the words typed arrive at search.html as the q parameter in its address.
// The query is escaped here because it lands inside an attribute. The label finds its field by the
// id q, so a page can hold one such form at most.
std::string SearchForm(const std::string& root, const std::string& query) {
  return "<form class=\"search\" role=\"search\" action=\"" + root +
         "search.html\" method=\"get\">\n<label for=\"q\">Suche in allen Artikeln</label>\n"
         "<input type=\"search\" id=\"q\" name=\"q\" value=\"" +
         EscapeHtml(query) +
         "\" placeholder=\"z. B. Diskette, Grüße\" autocomplete=\"off\">\n"
         "<button type=\"submit\">Suchen</button>\n</form>\n";
}

namespace {

// Gives the path from the site's top folder. BuildHtmlSite uses the same string as the key of the
// page's file, which keeps links and files in step. Article pages link to each other by stem
// alone, since they share a folder.
std::string ArticleHref(const ArticleView& article) {
  return "articles/" + article.stem + ".html";
}

std::string PictureCount(size_t count) {
  return count == 1 ? "1 Bild" : std::to_string(count) + " Bilder";
}

// Pages count from 1 but entries from 0, with 0 to 6 in the left column and 7 to 13 in the right.
// Entry 9 on page 2 gives "Menüseite 2, rechte Spalte, Zeile 3", because 9 % 7 + 1 is 3.
std::string Position(const ArticleRef& ref) {
  std::string where = "Menüseite " + std::to_string(ref.page) + ", " +
                      (ref.entry < 7 ? "linke" : "rechte") + " Spalte, Zeile " +
                      std::to_string(ref.entry % 7 + 1);
  // A sub of 0 means the entry opens an article of its own, so there is no item of a sub-menu to
  // name.
  if (ref.sub > 0) where += ", Punkt " + std::to_string(ref.sub) + " des Untermenüs";
  return where;
}

// Takes the text unescaped and returns finished markup, which callers must not escape again.
std::string ArticleLink(const IssueContent& issue, const ArticleRef& ref, const std::string& text) {
  const ArticleView* article = FindArticle(issue, ref);
  // FindArticle gives null for an article that was left out while reading. The text then stands
  // without a link, so that the menu stays complete and nothing points at a page that was not
  // made.
  if (!article) {
    return "<span class=\"missing\">" + EscapeHtml(text) +
           "</span> <span class=\"note\">(Artikel fehlt)</span>";
  }
  std::string out = "<a href=\"" + ArticleHref(*article) + "\">" + EscapeHtml(text) + "</a>";
  if (!article->pictures.empty()) {
    out += " <span class=\"note\">(" + PictureCount(article->pictures.size()) + ")</span>";
  }
  return out;
}

// An entry whose list is 0 opens an article directly and becomes one link. Any other entry becomes
// a title with a nested list of its items.
std::string EntryMarkup(const IssueContent& issue, const CatalogueEntry& entry) {
  // An untitled entry still needs something visible to click on.
  const std::string title = entry.title.empty() ? "?" : entry.title;
  if (entry.list == 0) {
    return "<li>" + ArticleLink(issue, {entry.page, entry.entry, 0}, title) + "</li>\n";
  }
  std::string out = "<li><span class=\"entry-title\">" + EscapeHtml(title) + "</span>\n<ul>\n";
  for (const CatalogueItem& item : entry.items) {
    // Items without text are dropped. The others keep their right articles because the link uses
    // the item's own number, not its place in the list.
    if (item.text.empty()) continue;
    // This has to be asked before ArticleLink: the game's items open no article and would
    // otherwise be shown as missing ones. Their link leads to the section that ExtrasSection
    // writes.
    if (StartsGame(entry, item)) {
      out += "<li><a href=\"#spiel\">" + EscapeHtml(item.text) +
             "</a> <span class=\"note\">(startet das Spiel)</span></li>\n";
    } else {
      out += "<li>" + ArticleLink(issue, {entry.page, entry.entry, item.number}, item.text) +
             "</li>\n";
    }
  }
  return out + "</ul></li>\n";
}

// The page must be 1 to 6, because it indexes the six thumbnails as page - 1. The id, such as
// "seite-3", is the target of the contents page's navigation and of the link back from each
// article page, so a change here must be made there too.
std::string PageSection(const IssueContent& issue, int page) {
  const std::string id = "seite-" + std::to_string(page);
  std::string out = "<section class=\"page\" id=\"" + id + "\" aria-labelledby=\"" + id +
                    "-titel\">\n<h2 id=\"" + id + "-titel\">Seite " + std::to_string(page) +
                    "</h2>\n<div class=\"page-body\">\n";
  // Without a thumbnail just the image is left out; the entries are still listed.
  if (issue.thumbnails[page - 1]) {
    out += "<img class=\"thumb pixels\" src=\"thumbs/seite" + std::to_string(page) +
           ".png\" width=\"110\" height=\"111\" alt=\"Das Bild der Menüseite " +
           std::to_string(page) + "\">\n";
  }
  out += "<div class=\"columns\">\n";
  for (int column = 0; column < 2; ++column) {
    out += std::string("<ol aria-label=\"") + (column == 0 ? "Linke" : "Rechte") + " Spalte\">\n";
    // Column 0 runs over entries 0 to 6 and column 1 over 7 to 13.
    for (int entry = 7 * column; entry < 7 * column + 7; ++entry) {
      // Looking up each position in the whole catalogue puts the entries in menu order whatever
      // order the catalogue has. A position without an entry adds nothing.
      for (const CatalogueEntry& e : issue.catalogue) {
        if (e.page == page && e.entry == entry) out += EntryMarkup(issue, e);
      }
    }
    out += "</ol>\n";
  }
  return out + "</div>\n</div>\n</section>\n";
}

// Page 3, entry 0 is the same place that StartsGame tests in issue_content.cpp, so the two must
// change together. The name comes back unescaped.
std::string GameName(const IssueContent& issue) {
  for (const CatalogueEntry& e : issue.catalogue) {
    if (e.page == 3 && e.entry == 0 && !e.title.empty()) return e.title;
  }
  return "Das Spiel";
}

std::string ExtrasSection(const IssueContent& issue) {
  // Escaped once here, then used both in the alt attribute and in the caption, so it must not be
  // escaped again below.
  const std::string game = EscapeHtml(GameName(issue));
  std::string out =
      "<section id=\"spiel\" aria-labelledby=\"spiel-titel\">\n<h2 id=\"spiel-titel\">Spiel und "
      "Info-Bildschirm</h2>\n<div class=\"extras\">\n<figure>\n";
  // The figures and captions are written even when their pictures are missing, so the #spiel links
  // have a target in any case.
  if (issue.game_shot) {
    out +=
        "<img class=\"shot-game pixels\" src=\"shots/spiel.png\" width=\"110\" height=\"113\" "
        "alt=\"Das Spielfeld von " +
        game +
        " zu Beginn: die Steine des ersten Levels, darunter Schläger und Ball, unten drei "
        "Leben\">\n";
  }
  out += "<figcaption><strong>" + game +
         "</strong>, das Spiel der Ausgabe: Der Schläger folgt der Maus, ein Klick schlägt den "
         "Ball auf, und jeder Stein will ein- oder mehrmals getroffen werden, 41 Level lang. "
         "Im Programm auf Seite 3 unter „" +
         game + "“, mit den Punkten „Starte ab Level 1“ und „Starte ab Levelcode“.";
  // The count stays 0 when the level file could not be read or decoded, and then the note is
  // dropped. The 41 in the caption is fixed text and does not come from this count.
  if (issue.levels > 0) {
    out += " <span class=\"note\">(Die Leveldatei hält " + std::to_string(issue.levels) +
           " Level.)</span>";
  }
  out += "</figcaption>\n</figure>\n<figure class=\"info\">\n";
  if (issue.info_shot) {
    out +=
        "<img class=\"shot-info pixels\" src=\"shots/info.png\" width=\"320\" height=\"200\" "
        "alt=\"Der Info-Bildschirm mit den sieben Wörtern, die in sein Bild einrollen\">\n";
  }
  out +=
      "<figcaption><strong>Info-Bildschirm</strong>: ein Bild, in das sieben Wörter "
      "nacheinander einrollen, immer wieder, bis eine Taste oder ein Klick es schließt. Im "
      "Programm mit der Leertaste oder dem Info-Knopf links in der Knopfleiste.</figcaption>\n"
      "</figure>\n</div>\n</section>\n";
  return out;
}

std::string PicturesSection(const IssueContent& issue) {
  std::string out =
      "<section id=\"bilder\" aria-labelledby=\"bilder-titel\">\n<h2 id=\"bilder-titel\">Die "
      "Bilder der Ausgabe</h2>\n<p>Jedes Bild als PNG mit seinen eigenen Farben, nach seiner "
      "Datei benannt.</p>\n<ul class=\"pictures-list\">\n";
  // The link uses the picture's export name and the label its file name in the issue, so
  // "pics/P007.BCL" can be shown over a link to pics/P007.png.
  for (const PictureView& picture : issue.pictures) {
    out += "<li><a href=\"pics/" + EscapeHtml(picture.name) + ".png\">" +
           EscapeHtml(picture.source) + "</a> <span class=\"note\">" +
           std::to_string(picture.image.width) + " × " + std::to_string(picture.image.height) +
           "</span></li>\n";
  }
  out +=
      "</ul>\n<p><a href=\"issue.json\">issue.json</a>: der Katalog, die Artikel mit ihren "
      "Dateien und eine SHA-256-Prüfsumme jeder gelesenen Datei.</p>\n</section>\n";
  return out;
}

// The other editions written beside the site, and the program when it is in the site.
std::string EditionsBox(const IssueContent& issue, const ExportContext& context) {
  // With no other edition there is nothing to offer, and an empty string avoids an empty box on
  // the page.
  if (!context.program && !context.book && !context.texts) return "";
  std::string out = "<aside class=\"editions\" aria-label=\"Diese Ausgabe auch\">\n";
  if (context.program) {
    out +=
        "<a class=\"original\" href=\"program/index.html\">Im Original lesen</a>\n"
        "<p>Das Magazin selbst, mit seinem eigenen Programm, im Browser: Menüs, Artikel, "
        "das Spiel und der Info-Bildschirm, wie damals unter DOS.</p>\n";
  }
  if (context.book || context.texts) {
    out += "<p>Diese Ausgabe auch ";
    if (context.book) {
      out += "als <a href=\"" + EscapeHtml(context.book_name) +
             "\" type=\"application/epub+zip\">"
             "EPUB-Buch</a> für E-Book-Reader";
    }
    // The joining word is needed just when both editions follow; with one of them the sentence
    // runs straight on to the full stop.
    if (context.book && context.texts) out += " und ";
    if (context.texts) {
      out +=
          "als <a href=\"text/index.txt\" type=\"text/plain\">reiner Text</a> (UTF-8, eine "
          "Datei je Artikel)";
    }
    out += ".</p>\n";
  }
  (void)issue;
  return out + "</aside>\n";
}

std::string AboutSection(const IssueContent& issue) {
  const IssueMetadata& about = issue.about;
  std::string out =
      "<section id=\"ausgabe\" aria-labelledby=\"ausgabe-titel\">\n<h2 id=\"ausgabe-titel\">Über "
      "diese Ausgabe</h2>\n<dl class=\"about\">\n";
  // Appends to out through the captured reference. A row with an empty value is skipped, so
  // unknown details leave no bare label behind. Values are escaped here, whereas the names are
  // literals and go in as they are.
  auto row = [&](const char* name, const std::string& value) {
    if (!value.empty())
      out += "<dt>" + std::string(name) + "</dt><dd>" + EscapeHtml(value) + "</dd>\n";
  };
  row("Titel", about.Title());
  row("Erschienen", about.DateShown());
  row("Von", about.creator);
  row("Herausgeber", about.publisher);
  out +=
      "</dl>\n<p>Im Original ist dies ein Disketten-Magazin mit eigenem Leseprogramm für DOS. "
      "Manches daran wirkt heute wie ein Fehler und gehört doch zum Magazin: <kbd>Bild ↑</kbd> "
      "blättert zur nächsten Menüseite, <kbd>Bild ↓</kbd> zur vorigen; die Uhr im Menü zeigt "
      "die Zeit ohne führende Nullen (9:5:3); ist der Info-Bildschirm zu Ende, bleibt sein Bild "
      "stehen, bis noch eine Taste kommt, und die wirkt dann auch im Menü; und zum Abschied "
      "verlangt das Programm „noch etwas mehr Speicher“: „Benötigt werden 526720 Bytes mehr“ "
      "ist ein Scherz der Redaktion, kein Fehler.</p>\n</section>\n";
  return out;
}

// The navigation's anchors must match the ids written by PageSection, ExtrasSection,
// PicturesSection and AboutSection. The title is kept plain because PageHead escapes it, and is
// escaped separately for the header.
std::string IndexPage(const IssueContent& issue, const ExportContext& context) {
  const std::string title = issue.about.Title();
  std::string out = PageHead(issue, title + " – Inhalt", "");
  out +=
      "<a class=\"skip\" href=\"#inhalt\">Zum Inhalt</a>\n<header class=\"site\">\n"
      "<a class=\"brand\" href=\"index.html\">" +
      EscapeHtml(title) +
      "</a>\n"
      "<nav aria-label=\"Menüseiten\"><ul>\n";
  for (int page = 1; page <= 6; ++page) {
    out += "<li><a href=\"#seite-" + std::to_string(page) + "\">Seite " + std::to_string(page) +
           "</a></li>\n";
  }
  out +=
      "<li><a href=\"#spiel\">Spiel und Info</a></li>\n<li><a href=\"#bilder\">Bilder</a></li>\n"
      "<li><a href=\"#ausgabe\">Über die Ausgabe</a></li>\n<li><a "
      "href=\"search.html\">Suche</a></li>\n"
      "</ul></nav>\n</header>\n<main id=\"inhalt\">\n<h1>Inhalt</h1>\n" +
      EditionsBox(issue, context) + SearchForm("", "") +
      "<p>Die sechs Menüseiten dieser Ausgabe, jede mit ihren vierzehn Einträgen in zwei "
      "Spalten wie im Menü. Einträge mit Untermenü zeigen dessen Punkte.</p>\n"
      "<div class=\"pages\">\n";
  for (int page = 1; page <= 6; ++page) out += PageSection(issue, page);
  // Counts the articles that were actually read, so ones left out as missing or damaged lower the
  // number.
  out += "</div>\n" + ExtrasSection(issue) + PicturesSection(issue) + AboutSection(issue) +
         "</main>\n<footer class=\"note\"><p>" + std::to_string(issue.articles.size()) +
         " Artikel. Mit zorbant-kit aus den Dateien der Ausgabe erzeugt.</p></footer>\n"
         "</body>\n</html>\n";
  return out;
}

// The index must lie within issue.articles. Its neighbours there become the previous and next
// links, so these follow menu order and step over articles that were left out.
std::string ArticlePage(const IssueContent& issue, const ExportContext& context, size_t index) {
  const ArticleView& article = issue.articles[index];
  // The first article has no previous and the last no next. Both are then null and must be tested
  // before use.
  const ArticleView* previous = index > 0 ? &issue.articles[index - 1] : nullptr;
  const ArticleView* next =
      index + 1 < issue.articles.size() ? &issue.articles[index + 1] : nullptr;
  const std::string contents = "../index.html#seite-" + std::to_string(article.ref.page);
  // Expects a non-null article and text that is already markup, which is why the pager below
  // escapes the titles before passing them. The stem is enough as an address because both pages
  // lie in the same folder.
  auto link = [](const ArticleView* to, const char* rel, const std::string& text) {
    return "<a rel=\"" + std::string(rel) + "\" href=\"" + to->stem + ".html\">" + text + "</a>";
  };

  std::string out =
      PageHead(issue, ArticleDisplayTitle(article) + " – " + issue.about.Title(), "../");
  out +=
      "<a class=\"skip\" href=\"#text\">Zum Text</a>\n<header class=\"site\">\n"
      "<a class=\"brand\" href=\"../index.html\">" +
      EscapeHtml(issue.about.Title()) +
      "</a>\n"
      "<nav aria-label=\"Blättern\"><ul>\n";
  if (previous) out += "<li>" + link(previous, "prev", "← Voriger Artikel") + "</li>\n";
  out += "<li><a href=\"" + contents + "\">Inhalt</a></li>\n";
  if (next) out += "<li>" + link(next, "next", "Nächster Artikel →") + "</li>\n";
  out += "<li><a href=\"../search.html\">Suche</a></li>\n";
  out +=
      "</ul></nav>\n"
      "<fieldset class=\"view\"><legend>Ansicht</legend>\n"
      "<label><input type=\"radio\" name=\"view\" id=\"view-modern\" value=\"modern\" "
      "checked> <span>Modern</span></label>\n"
      "<label><input type=\"radio\" name=\"view\" id=\"view-original\" value=\"original\"> "
      "<span>Original</span></label>\n</fieldset>\n</header>\n<main id=\"text\">\n<h1>" +
      ArticleHeadingMarkup(article) + "</h1>\n<p class=\"note\">" + Position(article.ref) + " · " +
      EscapeHtml(article.source);
  if (!article.pictures.empty()) out += " · " + PictureCount(article.pictures.size());
  // The text edition is linked just when it is written beside the site, as the link would
  // otherwise lead nowhere.
  if (context.texts) {
    out += " · <a href=\"../text/" + article.stem + ".txt\" type=\"text/plain\">Als Text</a>";
  }
  out += "</p>\n<article class=\"article-body\">\n" +
         ArticleBodyMarkup(article, issue, "../pics/") +
         "</article>\n<nav class=\"pager\" aria-label=\"Voriger und nächster Artikel\">\n";
  // An empty span takes the place of a missing neighbour, so the pager has three parts on the
  // first and last article too.
  out += previous ? link(previous, "prev", "← " + EscapeHtml(ArticleDisplayTitle(*previous)))
                  : std::string("<span></span>");
  out += "\n<a href=\"" + contents + "\">Inhalt</a>\n";
  out += next ? link(next, "next", EscapeHtml(ArticleDisplayTitle(*next)) + " →")
              : std::string("<span></span>");
  // The script comes at the end of the body, so the view buttons and the article are already
  // parsed when it runs.
  out += "\n</nav>\n</main>\n<script src=\"../view.js\"></script>\n</body>\n</html>\n";
  return out;
}

// The middle of page 1's thumbnail, every second pixel: the issue's own picture, small.
void AddFavicon(const IssueContent& issue, ExportFiles& files, std::vector<std::string>& problems) {
  // Without page 1's thumbnail there is no picture to cut from, and the site is built without the
  // icon.
  if (!issue.thumbnails[0]) return;
  const IndexedImage& thumb = *issue.thumbnails[0];
  constexpr int kSide = 32;
  // The icon covers a square of 64 by 64 source pixels. For a thumbnail of 110 by 111, left is 46
  // / 2 = 23 and top is 47 / 2 = 23 after rounding down.
  const int left = (thumb.width - 2 * kSide) / 2, top = (thumb.height - 2 * kSide) / 2;
  // Keeps the copy inside the thumbnail. A side of 62 gives -1 and stops here. A side of 63 gives
  // -1 / 2 = 0 and is still enough, since the last pixel taken is 2 * 31 = 62.
  if (left < 0 || top < 0) return;
  IndexedImage icon{kSide, kSide, std::vector<uint8_t>(kSide * kSide), thumb.palette_rgb};
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Pixels are palette indexes and are copied unchanged, which works because the icon carries
      // the thumbnail's palette. With an offset of 23 the columns taken are 23, 25 and so on up to
      // 85.
      icon.pixels[size_t(y) * kSide + x] =
          thumb.pixels[size_t(top + 2 * y) * thumb.width + left + 2 * x];
    }
  }
  Bytes png;
  std::string error;
  // A failed icon is reported as a problem but does not stop the site.
  if (!EncodeIndexedPng(icon, png, error)) {
    problems.push_back("favicon.png: " + error);
    return;
  }
  files["favicon.png"] = std::string(png.begin(), png.end());
}

}  // namespace

// Builds the whole site in memory, keyed by path from its top folder, and writes nothing to disk.
// Failures of the favicon go to problems, and the files built so far are still returned.
ExportFiles BuildHtmlSite(const IssueContent& issue, const ExportContext& context,
                          std::vector<std::string>& problems) {
  ExportFiles files;
  files["index.html"] = IndexPage(issue, context);
  for (size_t i = 0; i < issue.articles.size(); ++i) {
    // The index goes along with the article because ArticlePage needs its neighbours for the
    // links.
    files[ArticleHref(issue.articles[i])] = ArticlePage(issue, context, i);
  }
  AddSearchFiles(issue, files);
  files["style.css"] = SiteStyleSheet(issue);
  files["view.js"] = ViewScript();
  files["issue.json"] = IssueJson(issue, context);
  AddPictureFiles(issue, files, problems);
  AddFavicon(issue, files, problems);
  return files;
}

}  // namespace kit::exporter

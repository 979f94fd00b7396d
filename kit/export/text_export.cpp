// The text edition: one UTF-8 file per article and a contents file, without colours.
#include "kit/export/article_markup.h"
#include "kit/export/export_files.h"

namespace kit::exporter {

namespace {

// An article without lines still gives a file: "Title\n\n" is trimmed to "Title\n". The loop below
// drops one newline while two stand at the end, so the text ends in exactly one.
std::string ArticleText(const ArticleView& article) {
  std::string out = ArticleDisplayTitle(article) + "\n\n";
  for (const ShownLine& line : article.lines) out += PlainText(line) + "\n";
  // The blank lines at the end of a file carry nothing in a text.
  while (out.size() >= 2 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n') {
    out.pop_back();
  }
  return out;
}

std::string IndexText(const IssueContent& issue, const ExportContext& context) {
  const IssueMetadata& about = issue.about;
  std::string out = about.Title() + " – Inhalt\n";
  if (!about.date.empty()) out += "Erschienen: " + about.DateShown() + "\n";
  if (!about.publisher.empty()) out += "Herausgeber: " + about.publisher + "\n";
  if (context.site) {
    // The text edition lies in text/ below the site and beside the book.
    out += "\nDiese Ausgabe auch als Web-Seite (../index.html, mit Suche)";
    if (context.book) out += " und als EPUB-Buch (../" + context.book_name + ")";
    out += ".\n";
  }
  // A reference that finds no article is written out as missing, so the entry keeps its place in
  // the contents.
  auto file_of = [&](const ArticleRef& ref) {
    const ArticleView* article = FindArticle(issue, ref);
    return article ? "  [" + article->stem + ".txt]" : std::string("  [Artikel fehlt]");
  };
  for (int page = 1; page <= 6; ++page) {
    out += "\nSeite " + std::to_string(page) + "\n";
    // -1 matches neither column, so the first entry found prints its heading; a column without
    // entries gets none.
    int column_shown = -1;
    // Counting page and entry numbers upward sorts the output whatever the order of the catalogue.
    // Entries 0 to 6 are the left column, 7 to 13 the right (6 / 7 = 0, 7 / 7 = 1).
    for (int entry = 0; entry < 14; ++entry) {
      for (const CatalogueEntry& e : issue.catalogue) {
        if (e.page != page || e.entry != entry) continue;
        if (entry / 7 != column_shown) {
          column_shown = entry / 7;
          out += column_shown == 0 ? "  Linke Spalte\n" : "  Rechte Spalte\n";
        }
        out += "    " + e.title;
        // With list 0 the entry itself leads to an article, looked up as item number 0; otherwise
        // its items do.
        if (e.list == 0) {
          out += file_of({page, entry, 0}) + "\n";
          continue;
        }
        out += "\n";
        for (const CatalogueItem& item : e.items) {
          if (item.text.empty()) continue;
          out += "      - " + item.text +
                 (StartsGame(e, item) ? std::string("  [startet das Spiel]")
                                      : file_of({page, entry, item.number})) +
                 "\n";
        }
      }
    }
  }
  return out;
}

}  // namespace

ExportFiles BuildTextExport(const IssueContent& issue, const ExportContext& context) {
  ExportFiles files;
  files["index.txt"] = IndexText(issue, context);
  for (const ArticleView& article : issue.articles) {
    // The stem also names the file in IndexText, so both must change together.
    files[article.stem + ".txt"] = ArticleText(article);
  }
  return files;
}

}  // namespace kit::exporter

// The EPUB 3 book: a cover (menu page 1 as the program shows it), the contents as the menu
// has them, every article with its pictures, the two screens, and a page about the issue.
#include <cstdio>
#include <ctime>
#include <set>

#include "kit/export/article_markup.h"
#include "kit/export/export_files.h"
#include "kit/export/markup.h"
#include "kit/export/sha256.h"
#include "kit/export/zip_archive.h"
#include "kit/png_files.h"

namespace kit::exporter {

namespace {

// The rules read --c0 and --c15 without defining them, so this text is not a complete sheet by
// itself; BuildEpubBook puts InkStyles(issue) in front of it in style.css. A line (.l) keeps its
// spaces and its own row, but inside a paragraph (.p) the more specific rule makes it inline with
// normal white space, so that the lines flow together and wrap at the reader's width.
constexpr const char* kBookCss = R"css(
body { font-family: serif; line-height: 1.4; }
h1 { font-size: 1.5em; }
.note { font-size: .9em; opacity: .8; }
.text { background: var(--c0); color: var(--c15); padding: .75em 1em;
  font-family: monospace; font-size: .9em; line-height: 1.45; }
.l { display: block; white-space: pre-wrap; min-height: 1.45em; }
.p { display: block; }
.p .l { display: inline; white-space: normal; }
.l.c { text-align: center; }
.l.c .lead { display: none; }
.picture .screen { width: 100%; aspect-ratio: 4 / 3; overflow: hidden; }
.picture img { display: block; height: auto; }
.shot { width: 100%; height: auto; }
.thumb { width: 110px; height: 133px; }
.cover { margin: 0; padding: 0; text-align: center; }
.cover img { width: 100%; max-width: 1600px; height: auto; }
dl.about dt { font-weight: bold; margin-top: .5em; }
dl.about dd { margin-left: 1.5em; }
.columns ol, .columns ul { margin-top: .2em; }
)css";

// Only the title is escaped here. The body goes in as it is, so callers must pass well-formed
// XHTML with its text already escaped. `css` is relative to the page's own place in the book.
// `nav` declares the epub prefix: a body that uses epub:type, as the cover and the navigation do,
// is not namespace-valid XML without it.
std::string XhtmlPage(const std::string& title, const std::string& css, const std::string& body,
                      bool nav = false) {
  return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html>\n") +
         "<html xmlns=\"http://www.w3.org/1999/xhtml\"" +
         (nav ? " xmlns:epub=\"http://www.idpf.org/2007/ops\"" : "") +
         " lang=\"de\" xml:lang=\"de\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>" +
         EscapeHtml(title) + "</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"" + css +
         "\"/>\n</head>\n<body>\n" + body + "</body>\n</html>\n";
}

// A name-based identifier made from the issue's files, so one issue always gives the same book.
std::string BookIdentifier(const IssueContent& issue) {
  // The hash runs over one "name:sha256" line for each source, so a renamed file, a changed byte
  // or another order of issue.sources gives another identifier. The files in
  // issue.catalogue_sources are not mixed in.
  std::string all;
  for (const SourceFile& s : issue.sources) all += s.name + ":" + s.sha256 + "\n";
  const std::string hex =
      Sha256Hex(std::span(reinterpret_cast<const uint8_t*>(all.data()), all.size()));
  // Shapes the first 32 hex digits into 8-4-4-4-12 form. Digit 12 is replaced by the version 5,
  // and digit 16 by one of 8, 9, a or b, as a UUID's variant bits demand: an e there is 14, 14 & 3
  // is 2, and so it becomes a. Digits from 32 on are not used.
  std::string uuid = hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-5" + hex.substr(13, 3) + "-" +
                     "89ab"[std::stoi(hex.substr(16, 1), nullptr, 16) & 3] + hex.substr(17, 3) +
                     "-" + hex.substr(20, 12);
  return "urn:uuid:" + uuid;
}

// gmtime_r keeps the machine's time zone out of the book. The result has the form that
// dcterms:modified requires, for example 0 gives 1970-01-01T00:00:00Z; with a four-digit year it
// takes 20 characters and the terminator, well within the buffer.
std::string UtcTime(int64_t seconds) {
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Each pixel a block of 5x6, which gives the 4:3 shape of the screen at whole pixels, so that
// a reading system that scales the cover smoothly still shows the pixels sharp.
std::optional<std::string> CoverPng(const IndexedImage& screen,
                                    std::vector<std::string>& problems) {
  // A screen of 320x200, for example, becomes 1600x1200. Changing these factors changes the shape
  // of the cover as well as its size.
  constexpr int kAcross = 5, kDown = 6;
  IndexedImage cover{screen.width * kAcross, screen.height * kDown, {}, screen.palette_rgb};
  // The cast comes before the multiplication, so the product is computed as size_t and not as int.
  cover.pixels.resize(size_t(cover.width) * cover.height);
  for (int y = 0; y < cover.height; ++y) {
    for (int x = 0; x < cover.width; ++x) {
      // Integer division picks the source pixel of each block: cover pixel (7, 13) comes from
      // screen pixel (7 / 5, 13 / 6) = (1, 2). Palette indices are copied, not colours, so the
      // cover shares the screen's palette.
      cover.pixels[size_t(y) * cover.width + x] =
          screen.pixels[size_t(y / kDown) * screen.width + x / kAcross];
    }
  }
  Bytes png;
  std::string error;
  // A failure here does not stop the book. The reason joins the problems, and the empty result
  // makes BuildEpubBook leave out the cover's page, image and metadata together.
  if (!EncodeIndexedPng(cover, png, error)) {
    problems.push_back("the book's cover: " + error);
    return std::nullopt;
  }
  return std::string(png.begin(), png.end());
}

// The image path is fixed, so this body belongs in the book only when images/cover.png is there
// too. It uses epub:type and therefore needs XhtmlPage with `nav` set.
std::string CoverBody(const IssueContent& issue) {
  return "<section class=\"cover\" epub:type=\"cover\">\n<img src=\"images/cover.png\" alt=\"" +
         EscapeHtml("Menüseite 1 von " + issue.about.Title() + ", wie das Programm sie zeigt") +
         "\"/>\n</section>\n";
}

std::string AboutBody(const IssueContent& issue, const ExportContext& context) {
  const IssueMetadata& about = issue.about;
  std::string out = "<h1>Über diese Ausgabe</h1>\n<dl class=\"about\">\n";
  // An empty value drops its whole row, so details the issue does not give leave no bare heading
  // behind.
  auto row = [&](const char* name, const std::string& value) {
    if (!value.empty())
      out += "<dt>" + std::string(name) + "</dt><dd>" + EscapeHtml(value) + "</dd>\n";
  };
  row("Titel", about.Title());
  row("Erschienen", about.DateShown());
  row("Von", about.creator);
  row("Herausgeber", about.publisher);
  out +=
      "</dl>\n<p>Ein Disketten-Magazin für den PC: Im Original liest man es mit seinem "
      "eigenen Programm unter DOS. Dieses Buch zeigt seine Artikel als Text, in den Farben "
      "des Programms, mit den Bildern der Artikel und den Bildschirmen des Spiels und der "
      "Info.</p>\n";
  // The files named here exist only when a site is written in the same export; a book exported
  // alone says nothing about neighbours. The program and the texts are mentioned under their own
  // flags.
  if (context.site) {
    out +=
        "<p>Neben diesem Buch liegen dieselbe Ausgabe als Web-Seite (<code>index.html</code>, "
        "mit Suche" +
        std::string(context.program ? " und dem Magazin selbst zum Lesen im Browser" : "") + ")" +
        (context.texts ? std::string(" und als reine Texte (<code>text/index.txt</code>)") : "") +
        ".</p>\n";
  }
  out +=
      "<p class=\"note\">Aus den Dateien der Ausgabe erzeugt mit zorbant-kit; die "
      "Prüfsummen dieser Dateien bestimmen die Kennung des Buchs.</p>\n";
  return out;
}

// The path is relative to OEBPS/, where the contents, the navigation and the package file stand.
// The archive entry needs that folder put in front. Articles lie one folder deeper than those
// pages, hence the "../" in their stylesheet and picture paths.
std::string ArticleFile(const ArticleView& article) {
  return "text/" + article.stem + ".xhtml";
}

// `images` holds the names of the pictures the book really carries, in the same "images/..." form
// that the pages use as src. Each thumbnail or screen is looked up there first, so a picture that
// could not be made leaves no broken image.
std::string ContentsBody(const IssueContent& issue, const std::set<std::string>& images) {
  std::string out = "<h1>" + EscapeHtml(issue.about.Title()) + " – Inhalt</h1>\n";
  for (int page = 1; page <= 6; ++page) {
    out += "<section>\n<h2>Seite " + std::to_string(page) + "</h2>\n";
    const std::string thumb = "images/seite" + std::to_string(page) + ".png";
    if (images.count(thumb)) {
      out += "<p><img class=\"thumb\" src=\"" + thumb + "\" alt=\"Das Bild der Menüseite " +
             std::to_string(page) + "\"/></p>\n";
    }
    for (int column = 0; column < 2; ++column) {
      out += std::string("<h3>") + (column == 0 ? "Linke" : "Rechte") + " Spalte</h3>\n<ol>\n";
      for (const CatalogueEntry& e : issue.catalogue) {
        // Seven entries make a column: 0 to 6 divide to 0 and go left, 7 to 13 divide to 1 and go
        // right. Entry 9, for example, stands in the right column. An entry from 14 on would match
        // neither column and not be listed.
        if (e.page != page || e.entry / 7 != column) continue;
        // An article that cannot be found keeps its title in the list with a note, instead of a
        // link to a page that is not in the book.
        auto link = [&](const ArticleRef& ref, const std::string& text) {
          const ArticleView* a = FindArticle(issue, ref);
          return a ? "<a href=\"" + ArticleFile(*a) + "\">" + EscapeHtml(text) + "</a>"
                   : EscapeHtml(text) + " <span class=\"note\">(Artikel fehlt)</span>";
        };
        // An entry without a list is itself an article, looked up with item number 0. With a list,
        // the title is only a heading and the links sit on its items.
        if (e.list == 0) {
          out += "<li>" + link({page, e.entry, 0}, e.title) + "</li>\n";
          continue;
        }
        out += "<li>" + EscapeHtml(e.title) + "\n<ul>\n";
        for (const CatalogueItem& item : e.items) {
          // Blank items are passed over without shifting the others, because the lookup below uses
          // the item's own number and not its place in the list.
          if (item.text.empty()) continue;
          out += "<li>" +
                 (StartsGame(e, item)
                      ? EscapeHtml(item.text) + " <span class=\"note\">(startet das Spiel)</span>"
                      : link({page, e.entry, item.number}, item.text)) +
                 "</li>\n";
        }
        out += "</ul></li>\n";
      }
      out += "</ol>\n";
    }
    out += "</section>\n";
  }
  out += "<section>\n<h2>Spiel und Info-Bildschirm</h2>\n";
  if (images.count("images/spiel.png")) {
    out +=
        "<figure><img class=\"shot\" src=\"images/spiel.png\" alt=\"Das Spielfeld zu Beginn "
        "eines Spiels: die Steine des ersten Levels, Schläger, Ball und drei Leben\"/>"
        "<figcaption>Das Spiel der Ausgabe, im Programm auf Seite 3 zu starten: 41 Level "
        "voller Steine, der Schläger folgt der Maus.</figcaption></figure>\n";
  }
  if (images.count("images/info.png")) {
    out +=
        "<figure><img class=\"shot\" src=\"images/info.png\" alt=\"Der Info-Bildschirm mit "
        "seinen sieben Wörtern\"/><figcaption>Der Info-Bildschirm: sieben Wörter rollen in "
        "ein Bild, bis eine Taste oder ein Klick ihn schließt (im Programm mit der "
        "Leertaste).</figcaption></figure>\n";
  }
  return out + "</section>\n";
}

// Unlike ContentsBody, this goes by the articles that were read and not by the catalogue, so
// missing articles do not appear. The page headings are spans because a menu page has no file of
// its own to link to.
std::string NavBody(const IssueContent& issue) {
  std::string out =
      "<nav epub:type=\"toc\" id=\"toc\">\n<h1>Inhalt</h1>\n<ol>\n"
      "<li><a href=\"inhalt.xhtml\">Inhalt der Ausgabe</a></li>\n";
  for (int page = 1; page <= 6; ++page) {
    std::string items;
    for (const ArticleView& a : issue.articles) {
      if (a.ref.page != page) continue;
      items += "<li><a href=\"" + ArticleFile(a) + "\">" + EscapeHtml(ArticleDisplayTitle(a)) +
               "</a></li>\n";
    }
    // The EPUB navigation document does not allow an empty list, so a page without articles is
    // left out with its heading.
    if (items.empty()) continue;
    out += "<li><span>Seite " + std::to_string(page) + "</span>\n<ol>\n" + items + "</ol></li>\n";
  }
  return out + "</ol>\n</nav>\n";
}

}  // namespace

// Collects the pictures, then adds the pages to the archive while the manifest and the spine grow
// alongside, and writes the package file last, when both are complete. Each manifest item must
// match an archive entry, and each itemref an item's id. Pictures that could not be made go to
// `problems`, and only a failing Finish makes the result false.
bool BuildEpubBook(const IssueContent& issue, const ExportContext& context, std::string& book,
                   std::vector<std::string>& problems, std::string& error) {
  ExportFiles pictures;
  AddPictureFiles(issue, pictures, problems);
  // The book carries what its pages show: thumbnails, the two screens, the article pictures.
  ExportFiles images;
  for (int page = 1; page <= 6; ++page) {
    const std::string name = "thumbs/seite" + std::to_string(page) + ".png";
    // The count comes first because operator[] would otherwise create an empty picture under the
    // missing name.
    if (pictures.count(name))
      images["images/seite" + std::to_string(page) + ".png"] = pictures[name];
  }
  for (const char* shot : {"spiel", "info"}) {
    const std::string name = std::string("shots/") + shot + ".png";
    if (pictures.count(name)) images[std::string("images/") + shot + ".png"] = pictures[name];
  }
  for (const ArticleView& a : issue.articles) {
    for (int n : a.pictures) {
      char name[16];
      // Three digits with leading zeros match the names in `pictures`: 7 becomes P007. A picture
      // used by several articles lands on the same key and is carried once.
      std::snprintf(name, sizeof name, "P%03d", n);
      const auto found = pictures.find(std::string("pics/") + name + ".png");
      if (found != pictures.end()) images[std::string("images/") + name + ".png"] = found->second;
    }
  }
  std::optional<std::string> cover;
  if (issue.cover) cover = CoverPng(*issue.cover, problems);
  if (cover) images["images/cover.png"] = *cover;
  std::set<std::string> image_names;
  for (const auto& [name, bytes] : images) image_names.insert(name);

  const std::string title = issue.about.Title();
  ZipArchive zip(context.time);
  // The EPUB container format wants this entry first and uncompressed. IsEpubBook in
  // export_issue.cpp also looks for it at the very start of the file, so moving or compressing it
  // would make a later export refuse to replace the book.
  zip.Add("mimetype", "application/epub+zip", ZipArchive::Method::kStore);
  zip.Add("META-INF/container.xml",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
          "<container version=\"1.0\" "
          "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
          "  <rootfiles>\n    <rootfile full-path=\"OEBPS/content.opf\" "
          "media-type=\"application/oebps-package+xml\"/>\n  </rootfiles>\n"
          "</container>\n",
          ZipArchive::Method::kDeflate);

  std::string manifest =
      "    <item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" "
      "properties=\"nav\"/>\n"
      "    <item id=\"css\" href=\"style.css\" media-type=\"text/css\"/>\n"
      "    <item id=\"inhalt\" href=\"inhalt.xhtml\" media-type=\"application/xhtml+xml\"/>\n"
      "    <item id=\"ausgabe\" href=\"ausgabe.xhtml\" media-type=\"application/xhtml+xml\"/>\n";
  // The spine is the reading order: the cover if there is one, the contents, the articles as they
  // stand in the issue, then the page about the issue. The navigation is in the manifest only.
  std::string spine;
  zip.Add("OEBPS/style.css", InkStyles(issue) + kBookCss, ZipArchive::Method::kDeflate);
  if (cover) {
    zip.Add("OEBPS/cover.xhtml", XhtmlPage(title, "style.css", CoverBody(issue), true),
            ZipArchive::Method::kDeflate);
    manifest +=
        "    <item id=\"cover\" href=\"cover.xhtml\" media-type=\"application/xhtml+xml\"/>\n";
    // linear="no" takes the cover out of the normal reading sequence, which then starts with the
    // contents.
    spine += "    <itemref idref=\"cover\" linear=\"no\"/>\n";
  }
  spine += "    <itemref idref=\"inhalt\"/>\n";
  zip.Add("OEBPS/nav.xhtml", XhtmlPage("Inhalt", "style.css", NavBody(issue), true),
          ZipArchive::Method::kDeflate);
  zip.Add("OEBPS/inhalt.xhtml",
          XhtmlPage(title + " – Inhalt", "style.css", ContentsBody(issue, image_names)),
          ZipArchive::Method::kDeflate);
  for (const ArticleView& a : issue.articles) {
    const std::string body =
        "<h1>" + ArticleHeadingMarkup(a) + "</h1>\n" + ArticleBodyMarkup(a, issue, "../images/");
    // Only pictures the book carries get figures, so nothing points past the manifest.
    zip.Add("OEBPS/" + ArticleFile(a), XhtmlPage(ArticleDisplayTitle(a), "../style.css", body),
            ZipArchive::Method::kDeflate);
    // The prefix keeps article ids apart from fixed ones such as "nav" and "css", and lets each
    // begin with a letter, as an XML id must not begin with a digit. Stems go in unescaped and
    // have to be distinct, since they form both the id and the file name.
    manifest += "    <item id=\"a-" + a.stem + "\" href=\"" + ArticleFile(a) +
                "\" media-type=\"application/xhtml+xml\"/>\n";
    spine += "    <itemref idref=\"a-" + a.stem + "\"/>\n";
  }
  zip.Add("OEBPS/ausgabe.xhtml",
          XhtmlPage("Über diese Ausgabe", "style.css", AboutBody(issue, context)),
          ZipArchive::Method::kDeflate);
  spine += "    <itemref idref=\"ausgabe\"/>\n";
  for (const auto& [name, bytes] : images) {
    // PNG is compressed already.
    zip.Add("OEBPS/" + name, bytes, ZipArchive::Method::kStore);
    // Cuts "images/" (7 characters) and ".png" (4) off the name: images/P007.png has 15
    // characters, so 4 remain and the id is img-P007. For the cover this gives img-cover, the id
    // the cover metadata below refers to.
    const std::string id = "img-" + name.substr(7, name.size() - 11);
    manifest += "    <item id=\"" + id + "\" href=\"" + name + "\" media-type=\"image/png\"" +
                (name == "images/cover.png" ? " properties=\"cover-image\"" : "") + "/>\n";
  }
  const IssueMetadata& about = issue.about;
  std::string metadata = "    <dc:identifier id=\"book-id\">" + BookIdentifier(issue) +
                         "</dc:identifier>\n    <dc:title>" + EscapeHtml(title) +
                         "</dc:title>\n    <dc:language>" + EscapeHtml(about.language) +
                         "</dc:language>\n";
  // Creator, publisher and date are optional in a book, and an empty element would be invalid, so
  // each is written only when it has a value.
  if (!about.creator.empty()) {
    metadata += "    <dc:creator>" + EscapeHtml(about.creator) + "</dc:creator>\n";
  }
  if (!about.publisher.empty()) {
    metadata += "    <dc:publisher>" + EscapeHtml(about.publisher) + "</dc:publisher>\n";
  }
  if (!about.date.empty()) metadata += "    <dc:date>" + EscapeHtml(about.date) + "</dc:date>\n";
  metadata += "    <dc:type>Disketten-Magazin</dc:type>\n";
  // The time comes from the context and not from the clock, as it does for the archive itself;
  // otherwise two exports of one issue would differ.
  metadata += "    <meta property=\"dcterms:modified\">" + UtcTime(context.time) + "</meta>\n";
  // This is the EPUB 2 way to name the cover, for reading systems that do not know the cover-image
  // property in the manifest.
  if (cover) metadata += "    <meta name=\"cover\" content=\"img-cover\"/>\n";
  const std::string opf =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" "
      "unique-identifier=\"book-id\" xml:lang=\"" +
      EscapeHtml(about.language) +
      "\">\n"
      "  <metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n" +
      metadata + "  </metadata>\n  <manifest>\n" + manifest + "  </manifest>\n  <spine>\n" + spine +
      "  </spine>\n</package>\n";
  zip.Add("OEBPS/content.opf", opf, ZipArchive::Method::kDeflate);
  return zip.Finish(book, error);
}

}  // namespace kit::exporter

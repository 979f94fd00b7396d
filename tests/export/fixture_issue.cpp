/*
 * Builds a complete small issue in a temporary directory: pictures, a font, levels and article
 * texts are made in memory, encoded by the toolkit's codecs and written below issue/. Articles
 * pass through ArticleBytes, which parses the text form and encodes the result. The hand-written
 * articles go first, because the last loop asks the altered catalogue which articles it opens and
 * writes a short text only where no file exists yet.
 */
#include "fixture_issue.h"

#include <filesystem>
#include <stdexcept>

#include "formats/catalogue_text.h"
#include "kit/catalogue_entries.h"
#include "kit/formats.h"
#include "tests/formats/demo_catalogue.h"

namespace kit::exporter::test {

Bytes ArticleBytes(const std::string& text) {
  Article article;
  std::string error;
  // A text that does not parse ends the test with the parser's message instead of leaving a wrong
  // article in the issue.
  if (!ParseArticleText(text, article, error)) throw std::runtime_error(error);
  return EncodeArticle(article);
}

void WriteFixtureIssue(const TempDir& dir) {
  for (int page = 1; page <= 6; ++page) {
    S13Picture s13;
    s13.pixels.assign(64000, static_cast<uint8_t>(40 + page));
    // The palette is shifted by the page number and the fill colour is 40 + page, so page 1 is
    // filled with 41 and no two pages are alike. The modulus keeps each value in 0..63.
    for (int i = 0; i < 768; ++i) s13.palette[i] = static_cast<uint8_t>((i + page) % 64);
    dir.Write("issue/pics/seite" + std::to_string(page) + ".s13", EncodeS13(s13));
  }
  S13Picture plain;
  plain.pixels.assign(64000, 1);
  for (const char* name : {"layout0", "layout4", "layout5", "spiel"}) {
    dir.Write(std::string("issue/pics/") + name + ".s13", EncodeS13(plain));
  }
  PlanarPicture planar;
  for (int i = 0; i < 16; ++i) {
    planar.palette[3 * i] = static_cast<uint8_t>(4 * i);
    planar.palette[3 * i + 1] = static_cast<uint8_t>(2 * i);
    planar.palette[3 * i + 2] = static_cast<uint8_t>(63 - 4 * i);
  }
  planar.pixels.assign(640 * 480, 0);
  dir.Write("issue/pics/LAYOUT1.NEW", EncodePlanar(planar));  // found in any case
  ReaderFont font;
  // Each glyph takes 12 bytes and the bar is its fourth, so character 33 sets byte 399. Starting
  // at 33 leaves the blank, 32, without a bar.
  for (int c = 33; c < 256; ++c) font.glyphs[12 * c + 3] = 0x7E;  // a bar in every glyph
  dir.Write("issue/data/uview1.fnt", EncodeReaderFont(font));
  LevelFile levels;
  levels.levels.resize(41);
  dir.Write("issue/data/levels.dat", EncodeLevels(levels));
  BclPicture bcl;
  bcl.width = 4, bcl.height = 2;
  bcl.pixels.assign(8, 3);
  for (int n : {0, 1, 2, 4, 6, 7, 8, 9, 10}) {  // P003 is missing
    dir.Write("issue/pics/P0" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".bcl",
              EncodeBcl(bcl));
  }

  dir.Write("issue/texte/A00-0.dat",
            ArticleBytes("{ink 14}Überschrift\n\nGrüße aus der Straße{ink 10} grün{ink 15} weiß\n"
                         "a < b & c\n"));
  dir.Write("issue/texte/B13-0.dat", ArticleBytes("Das Bild des Monats\n"));
  dir.Write("issue/texte/C00-1.dat", ArticleBytes("So spielt man\n"));
  dir.Write("issue/texte/C02-1.dat",
            ArticleBytes("Fraktale\n── BILD 1: DIE MENGE ──\nText eins\nBILD 2: JULIA\n"));

  // The demo's table of contents with the titles of the articles above, and a short article for
  // everything else it opens.
  formats::Catalogue catalogue = formats::test::DemoCatalogue();
  // The changes come before both uses of the catalogue below, so the written text and the list of
  // opened articles agree.
  catalogue.titles[formats::EntryNumber(1, 0)] = "Editorial";
  catalogue.titles[formats::EntryNumber(1, 7)] = "Fehlt";
  catalogue.titles[formats::EntryNumber(2, 13)] = "Bild des Monats";
  catalogue.items[formats::ItemNumber(7, 1)] = "Fraktale";
  dir.WriteText("catalog.txt", formats::FormatCatalogueText(catalogue));
  for (const ArticleRef& ref : ArticlesOpened(EntriesOf(catalogue))) {
    const std::string name = ArticleFileName(ref);
    // A07-0 must stay without a file to be the missing article, and the articles written above
    // must not be overwritten.
    if (name == "A07-0.dat" || std::filesystem::exists(dir / ("issue/texte/" + name))) continue;
    dir.Write("issue/texte/" + name, ArticleBytes("Kurz\n"));
  }
}

}  // namespace kit::exporter::test

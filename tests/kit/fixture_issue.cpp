/*
 * Builds a complete small issue on disk that the check command accepts, for tests to damage
 * afterwards. Pictures, font and levels are blank or uniform but go through the toolkit's own
 * encoders, so they have valid formats. The articles follow from the demo catalogue, which keeps
 * the two in step.
 */
#include "fixture_issue.h"

#include "kit/catalogue_entries.h"
#include "kit/formats.h"
#include "tests/formats/demo_catalogue.h"

namespace kit::test {

void WriteFixtureIssue(const TempDir& dir) {
  S13Picture s13;
  s13.pixels.assign(64000, 1);
  const Bytes s13_bytes = EncodeS13(s13);
  for (const char* name : {"layout0", "seite1", "seite2", "seite3", "seite4", "seite5", "seite6",
                           "layout4", "layout5", "spiel"}) {
    dir.Write(std::string("issue/pics/") + name + ".s13", s13_bytes);
  }
  PlanarPicture planar;
  dir.Write("issue/pics/layout1.new", EncodePlanar(planar));
  dir.Write("issue/data/uview1.fnt", EncodeReaderFont(ReaderFont{}));
  LevelFile levels;
  levels.levels.resize(41);
  dir.Write("issue/data/levels.dat", EncodeLevels(levels));
  BclPicture bcl;
  bcl.width = 2, bcl.height = 2;
  // Number 5 is left out, and a test relies on its absence. The prefix pads to three digits: P004,
  // P010.
  for (int n : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}) {
    dir.Write("issue/pics/P" + std::string(n < 10 ? "00" : "0") + std::to_string(n) + ".bcl",
              EncodeBcl(bcl));
  }
  Article article;
  std::string error;
  ParseArticleText("Hallo\n", article, error);
  // The demo's table of contents, and an article for everything it opens.
  const std::string catalogue = formats::test::DemoCatalogueText();
  dir.WriteText("issue/catalog.txt", catalogue);
  // This copy outside the issue stays intact when a test rewrites the one inside.
  dir.WriteText("catalog.txt", catalogue);
  for (const ArticleRef& ref : ArticlesOpened(EntriesOf(formats::test::DemoCatalogue()))) {
    dir.Write("issue/texte/" + ArticleFileName(ref), EncodeArticle(article));
  }
}

}  // namespace kit::test

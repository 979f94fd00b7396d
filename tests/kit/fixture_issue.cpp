#include "fixture_issue.h"

#include "kit/formats.h"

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
  for (int n : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10}) {
    dir.Write("issue/pics/P" + std::string(n < 10 ? "00" : "0") + std::to_string(n) + ".bcl",
              EncodeBcl(bcl));
  }
  Article article;
  std::string error;
  ParseArticleText("Hallo\n", article, error);
  for (const char* name : {"A00-0", "B04-1", "B04-2"}) {
    dir.Write(std::string("issue/texte/") + name + ".dat", EncodeArticle(article));
  }
  dir.WriteText("catalogue/page1.txt", "page 1\nentry 0 | Titel\n");
  dir.WriteText("catalogue/page2.txt",
                "page 2\nentry 4 list 3 | Mit Liste\n  item 1 | Eins\n  item 2 | Zwei\n");
  for (int page = 3; page <= 6; ++page) {
    dir.WriteText("catalogue/page" + std::to_string(page) + ".txt",
                  "# nothing here\npage " + std::to_string(page) + "\n");
  }
}

}  // namespace kit::test

// The reader as the fuzz targets run it: the article of page 6, entry 11, which has pictures 6
// to 10 behind its buttons; a page down, the first picture opened and closed, and Esc.
#pragma once

namespace fuzz {

constexpr unsigned kPictureArticlePage = 6, kPictureArticleEntry = 11;
constexpr const char* kPictureArticleFile = "texte/F11-0.dat";
// Longer than the 59 characters the title line holds.
constexpr const char* kReaderTitle =
    "Leserbilder: die Galerie der Ausgabe, von euch gemalt und gepixelt";

constexpr const char* kReaderScript =
    "wait 100\n"
    "key PgDn\n"
    "wait 100\n"
    "click 20 460\n"
    "wait 300\n"
    "key Space\n"
    "wait 300\n"
    "key Up Esc\n";

}  // namespace fuzz

// A small issue made with the toolkit's codecs for the export's tests. Its catalogue is the
// demo's, with a short article for each entry and item it opens, and these in particular:
//   page 1 entry 0 "Editorial"              A00-0: colour codes, umlauts, ß
//   page 1 entry 7 "Fehlt"                  A07-0: no file (the missing article)
//   page 2 entry 13 "Bild des Monats"       B13-0: one picture, P000
//   page 3 entry 0 list 6 "Zorbanoid"       C00-1 "Spiel-Anleitung"; items 2, 3 start the game
//   page 3 entry 2 list 7 "Computerkunst"   C02-1 "Fraktale" with pictures 1..4 (P003 missing)
// The reader palette gives ink i the colour (4i, 2i, 63 - 4i), distinct for every ink.
#pragma once
#include <string>

#include "kit/formats.h"
#include "support/temp_dir.h"

namespace kit::exporter::test {

using test_support::ReadText;
using test_support::TempDir;

// An article file from the toolkit's article text form.
Bytes ArticleBytes(const std::string& text);

// Writes the issue to dir/issue and its catalogue to dir/catalog.txt.
void WriteFixtureIssue(const TempDir& dir);

}  // namespace kit::exporter::test

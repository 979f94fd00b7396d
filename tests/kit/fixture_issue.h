// A small valid issue made on the spot: every file the program reads, with the demo's catalogue
// in its catalog.txt and a short article for each of the 150 articles it opens.
#pragma once
#include <string>

#include "support/temp_dir.h"

namespace kit::test {

using test_support::ReadText;
using test_support::TempDir;

// Writes the issue to dir/issue, and its catalogue also to dir/catalog.txt.
void WriteFixtureIssue(const TempDir& dir);

}  // namespace kit::test

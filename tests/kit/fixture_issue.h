// A small valid issue made on the spot: every file the program reads, with a catalogue of
// three articles (page 1 entry 0, and items 1 and 2 of a list on page 2 entry 4).
#pragma once
#include <string>

#include "temp_dir.h"

namespace kit::test {

// Writes the issue to dir/issue and its catalogue sources to dir/catalogue.
void WriteFixtureIssue(const TempDir& dir);

}  // namespace kit::test

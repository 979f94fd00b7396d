// A corpus of inputs a hostile or careless user can hand zorbant-kit: files that are too large,
// endless devices, damaged and lying headers, text with control bytes and endless lines, links
// out of the issue and onto themselves, and whole issues made of such files.
#pragma once
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace kit::test {

struct HostileCorpus {
  std::vector<std::string> files;   // inputs for the single-file commands (some are devices)
  std::vector<std::string> issues;  // directories (and a few non-directories) to check and export
  std::string catalogue;            // a good catalogue for the fixture issues
  std::string full_device;          // a device that takes no byte (see TestDevice); may be ""
};

// Writes the corpus below dir/corpus. Files found in the directories `extra` (the fuzzers' crash-
// free inputs kept in the repository) join the single-file inputs.
HostileCorpus MakeHostileCorpus(const test_support::TempDir& dir,
                                const std::vector<std::string>& extra);

}  // namespace kit::test

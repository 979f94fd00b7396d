// Finding the issue to run: a folder, an archive file or a floppy's disk image.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "machine/issue_source.h"

namespace app {

// Whether dir holds an issue: its pics\layout0.s13, in any case.
bool HoldsIssue(const std::filesystem::path& dir);

struct IssueChoice {
  std::shared_ptr<const machine::files::IssueSource> source;  // set when an issue was found
  std::vector<std::string> notes;  // members of an archive or image not taken, one line each
  std::string error;               // else the line that says why not
};

// The issue at a place on the host: a folder that holds one, or an archive or disk image with
// one inside (read into memory; nothing is unpacked).
IssueChoice OpenIssue(const std::filesystem::path& place);

// The given issue if there is one; else the first of the fallbacks (the current directory, the
// demo issue built with the program, the installed one) that holds an issue.
IssueChoice FindIssue(const std::optional<std::string>& issue,
                      const std::vector<std::filesystem::path>& fallbacks);

// The fallbacks of this build, in order.
std::vector<std::filesystem::path> DefaultIssuePlaces();

}  // namespace app

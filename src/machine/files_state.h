// Where the files are and what is open, for the machine's reset and the backends.
#pragma once
#include <filesystem>
#include <memory>

#include "machine/issue_source.h"

namespace machine::files {

// Closes every file and clears the pending error; the issue stays where it is.
void Reset();
// The issue the program's files come from; every file open from the one before is closed.
void SetIssueSource(std::shared_ptr<const IssueSource> source);
const IssueSource& Source();
// A folder on the host as the issue.
void SetIssueDir(const std::filesystem::path& dir);
// Where the issue is: its folder, or the archive or disk image it was read from.
const std::filesystem::path& IssueDir();

}  // namespace machine::files

// Where the files are and what is open, for the machine's reset and the backends.
#pragma once
#include <filesystem>

namespace machine::files {

// Closes every file and clears the pending error.
void Reset();
void SetIssueDir(const std::filesystem::path& dir);
const std::filesystem::path& IssueDir();

}  // namespace machine::files

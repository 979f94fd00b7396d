// Finding the issue to run.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Whether dir holds an issue: its pics\layout0.s13, in any case.
bool HoldsIssue(const std::filesystem::path& dir);

struct IssueChoice {
  std::filesystem::path dir;  // set when an issue was found
  std::string error;          // else the line that says why not
};

// The given directory if there is one; else the first of the fallbacks (the current directory,
// the demo issue built with the program, the installed one) that holds an issue.
IssueChoice FindIssue(const std::optional<std::string>& data_dir,
                      const std::vector<std::filesystem::path>& fallbacks);

// The fallbacks of this build, in order.
std::vector<std::filesystem::path> DefaultIssuePlaces();

}  // namespace app

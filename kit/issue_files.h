// Finding an issue's files on the host: issues copied off DOS disks often have upper-case
// names, so every part of a path is matched without regard to case.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace kit {

// The host path of DIR/relative ("pics/seite1.s13"), or nothing when no such file exists.
// An exact match wins over one that differs only in case.
std::optional<std::string> FindIssueFile(const std::string& directory, const std::string& relative);
// The names of the regular files in DIR/relative_directory, as they are on the host.
std::vector<std::string> ListIssueDirectory(const std::string& directory,
                                            const std::string& relative_directory);

}  // namespace kit

// Finding an issue's files on the host by the very rules the program opens them with
// (formats/dos_path.h): every part of a name matched without regard to case, the program's choice
// between two names that differ only in case, and a file that a symbolic link takes out of the
// issue directory refused, never read.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace kit {

struct IssueFile {
  enum class Found {
    kFile,     // path is the file, inside the issue directory
    kMissing,  // no such name, or it names something that is not a file
    kOutside,  // the name leads through a symbolic link to outside the issue directory
  };
  Found found = Found::kMissing;
  std::string path;  // kFile: the host path to open
};

// DIR/relative ("pics/seite1.s13").
IssueFile LocateIssueFile(const std::string& directory, const std::string& relative);
// The host path of the file, or nothing when it is not there or lies outside the issue.
std::optional<std::string> FindIssueFile(const std::string& directory, const std::string& relative);
// The names of the regular files in DIR/relative_directory, as they are on the host.
std::vector<std::string> ListIssueDirectory(const std::string& directory,
                                            const std::string& relative_directory);

}  // namespace kit

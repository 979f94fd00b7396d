// Finding an issue's files on the host by the very rules the program opens them with
// (formats/dos_path.h): every part of a name matched without regard to case, the program's choice
// between two names that differ only in case, and a file that a symbolic link takes out of the
// issue directory refused, never read.
//
// An issue kept as an archive or a floppy's disk image is read into memory once (OpenIssue) and
// is then found by the name it was given as: the same lookups serve its files from memory.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/file_tree.h"
#include "formats/issue_files.h"
#include "kit/host_files.h"

namespace kit {

struct IssueFile {
  enum class Found {
    kFile,     // path is the file, inside the issue directory
    kMissing,  // no such name, or it names something that is not a file
    kOutside,  // the name leads through a symbolic link to outside the issue directory
  };
  Found found = Found::kMissing;
  std::string path;  // kFile: the host path to open, or the name in memory
  const std::vector<uint8_t>* memory = nullptr;  // kFile of an archive or image: its bytes
};

// Makes the issue given on a command line (a folder, an archive, a disk image) ready for the
// lookups below under that name; false with the one line that says why not. Members of an
// archive or image that are not taken are one line each in refusals. An archive is read once;
// asked again, the same tree and refusals are given.
bool OpenIssue(const std::string& issue, std::vector<std::string>& refusals, std::string& error);
// The issue's files for the lookups of the table of contents: from memory when OpenIssue read
// it there, else the folder.
std::unique_ptr<formats::IssueFiles> IssueFilesOf(const std::string& issue);
// The issue OpenIssue read into memory under that name; nullptr for a folder.
const formats::FileTree* IssueInMemory(const std::string& issue);
// The bytes of a located file, at most limit of them; false with the reason.
bool ReadIssueFile(const IssueFile& file, size_t limit, Bytes& bytes, std::string& reason);

// DIR/relative ("pics/seite1.s13").
IssueFile LocateIssueFile(const std::string& directory, const std::string& relative);
// The host path of the file, or nothing when it is not there or lies outside the issue.
std::optional<std::string> FindIssueFile(const std::string& directory, const std::string& relative);
// The names of the regular files in DIR/relative_directory, as they are on the host.
std::vector<std::string> ListIssueDirectory(const std::string& directory,
                                            const std::string& relative_directory);

}  // namespace kit

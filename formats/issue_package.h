// An issue as it was archived: an archive file or a floppy's disk image, read into memory and
// cut down to the folder that holds the issue (where pics\layout0.s13 lies). Nothing is written.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_tree.h"
#include "formats/tree_builder.h"

namespace formats {

struct IssuePackage {
  std::shared_ptr<const FileTree> tree;  // its root is the issue's folder; null when not opened
  std::vector<std::string> refusals;     // one line for each member not taken, naming it
  std::string error;                     // why it was not opened, one line
};

// Reads the members of an archive into the builder (see issue_archive.h); null in a build
// without an archive library.
using ArchiveReader = void (*)(std::span<const uint8_t> bytes, TreeBuilder& builder);

// Whether a file name says disk image: .img, .ima, .vfd, .dsk, .flp in any case.
bool HasDiskImageName(std::string_view file_name);

// The issue in the bytes of a file named file_name: a disk image when the name or the bytes say
// so, else an archive. An archive that holds no issue but a disk image that does gives that.
// Lines start with file_name.
IssuePackage OpenIssuePackage(std::span<const uint8_t> bytes, std::string_view file_name,
                              ArchiveReader archive_reader);
// The same for a file on the host, which is read only when it is no larger than an issue can be.
IssuePackage OpenIssueFile(const std::filesystem::path& path, ArchiveReader archive_reader);

}  // namespace formats

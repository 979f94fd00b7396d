// Where the machine's files come from: a folder on the host, or an issue held in memory as it
// was read from an archive or a disk image. Either way files are only read, DOS names match
// without regard to case, and a name that names nothing is a failed open.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_tree.h"
#include "formats/issue_files.h"

namespace machine::files {

// One open file: its size, and reads at a position.
class SourceFile {
 public:
  virtual ~SourceFile() = default;
  virtual uint64_t Size() const = 0;
  // Copies up to count bytes from the position; returns how many there were.
  virtual uint32_t ReadAt(uint64_t position, uint8_t* destination, uint32_t count) = 0;
};

// The issue's files for the program's opens; as formats::IssueFiles also for the lookups before
// the program starts (the catalogue), through the same names.
class IssueSource : public formats::IssueFiles {
 public:
  // The file a DOS name such as ".\pics\seite1.s13" names, opened; null when there is none.
  virtual std::unique_ptr<SourceFile> Open(std::string_view dos_name) const = 0;
  // A whole file read at once, outside the program's file handles.
  std::optional<std::vector<uint8_t>> ReadWhole(std::string_view dos_name) const override;
};

std::shared_ptr<const IssueSource> FolderSource(const std::filesystem::path& dir);
// The tree's root is the issue's folder; place names the file it was read from.
std::shared_ptr<const IssueSource> TreeSource(std::shared_ptr<const formats::FileTree> tree,
                                              const std::filesystem::path& place);

}  // namespace machine::files

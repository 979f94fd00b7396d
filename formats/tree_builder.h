// Fills a FileTree from the members of an archive or a disk image, holding them to the limits
// of issue_limits.h. Each member that is not taken is one line naming it; a reader stops when
// the builder has failed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_tree.h"

namespace formats {

class TreeBuilder {
 public:
  // Whether a file member of this size may be read: false, with its line noted, when it is
  // larger than any issue file; false without a line when the builder has already failed.
  bool Admit(std::string_view member, uint64_t size);
  // Adds a member read in full. A name that climbs out of the tree, a second member of the
  // same name, and a file where a folder is are refused with their line; passing the total
  // or the number of entries fails the whole read.
  void AddFile(std::string_view member, std::vector<uint8_t> bytes);
  void AddDirectory(std::string_view member);
  // A member that is not taken, with why (e.g. "a symbolic link; links are not followed").
  void Refuse(std::string_view member, std::string_view reason);
  // The whole archive or image cannot be read; the first failure is the one kept.
  void Fail(std::string message);

  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  const std::vector<std::string>& Refusals() const { return refusals_; }
  uint64_t TotalBytes() const { return total_bytes_; }
  FileTree Take() && { return std::move(tree_); }

 private:
  bool CountEntry(std::string_view member);
  FileTree tree_;
  std::vector<std::string> refusals_;
  std::string error_;
  uint64_t total_bytes_ = 0;
  size_t entries_ = 0;
};

// "8 MB": a limit as the lines say it.
std::string MegabytesText(uint64_t bytes);

}  // namespace formats

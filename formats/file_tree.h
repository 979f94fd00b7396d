// An issue's files held in memory, as read from an archive or a disk image: a tree of folders
// and files, read-only once built, whose DOS names resolve by the same rules as on the host.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

class FileTree {
 public:
  struct Node {
    std::string name;  // as the archive or the disk stores it
    bool directory = false;
    std::vector<uint8_t> bytes;  // a file's contents
    std::vector<Node> children;  // a folder's entries, in byte order of their names
  };

  FileTree() { root_.directory = true; }

  const Node& Root() const { return root_; }

  enum class Added { kAdded, kDuplicate, kConflict };
  // Adds a file or a folder at a path of components (none empty, none "." or ".."), making the
  // folders on the way. An entry already there is kept (kDuplicate); a file where a folder
  // should be, or the other way round, is kConflict. Both leave the tree as it was.
  Added AddFile(std::span<const std::string> path, std::vector<uint8_t> bytes);
  Added AddDirectory(std::span<const std::string> path);

  // The entry a DOS name such as ".\pics\seite1.s13" names, matched as on the host (see
  // dos_path::PickEntry); nullptr when there is none.
  const Node* Find(std::string_view dos_name) const;
  // The names of the files (not folders) in the root, in byte order.
  std::vector<std::string> RootFiles() const;

  // The folder that holds the issue: the one with pics\layout0.s13 in it (any case), the
  // shallowest and then the first in byte order; nullptr when there is none.
  const Node* FindIssueRoot() const;
  // The tree below one of its folders, which becomes the root; the rest is dropped.
  FileTree Subtree(const Node& folder) &&;

 private:
  Added Add(std::span<const std::string> path, bool directory, std::vector<uint8_t>& bytes);
  Node root_;
};

// The components of an archive member's name: split at slashes and backslashes, "." and empty
// components dropped, so an absolute name stays inside the archive's own tree. Nothing when a
// component is ".." or when no component is left.
std::optional<std::vector<std::string>> MemberPath(std::string_view member_name);

}  // namespace formats

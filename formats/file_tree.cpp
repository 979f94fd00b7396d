/*
 * Builds and searches an in-memory tree of named nodes. Add keeps the children of each folder
 * sorted by name, and RootFiles and FindIssueRoot get their byte order from that alone, without
 * sorting. Find and FindIssueRoot share FindBelow, which walks down one path part at a time. Nodes
 * lie directly in their parent's vector, so a pointer from a search holds only until the next
 * insertion or Subtree.
 */
#include "formats/file_tree.h"

#include <algorithm>
#include <deque>

#include "formats/dos_path.h"

namespace formats {

namespace {

std::vector<std::string> Names(const FileTree::Node& folder) {
  std::vector<std::string> names;
  names.reserve(folder.children.size());
  for (const FileTree::Node& child : folder.children) names.push_back(child.name);
  return names;
}

// PickEntry's index counts in Names, which lists the children in their own order, so it also picks
// the child. A file in the middle of a path ends the search; no parts at all give the starting
// folder.
const FileTree::Node* FindBelow(const FileTree::Node& folder, std::string_view dos_name) {
  const auto parts = dos_path::Split(dos_name);
  if (!parts) return nullptr;
  const FileTree::Node* current = &folder;
  for (std::string_view part : *parts) {
    if (!current->directory) return nullptr;
    const std::optional<size_t> picked = dos_path::PickEntry(Names(*current), part);
    if (!picked) return nullptr;
    current = &current->children[*picked];
  }
  return current;
}

bool HoldsIssue(const FileTree::Node& folder) {
  const FileTree::Node* sheet = FindBelow(folder, "pics\\layout0.s13");
  return sheet && !sheet->directory;
}

}  // namespace

FileTree::Added FileTree::Add(std::span<const std::string> path, bool directory,
                              std::vector<uint8_t>& bytes) {
  Node* current = &root_;
  for (size_t i = 0; i < path.size(); ++i) {
    const bool last = i + 1 == path.size();
    auto& children = current->children;
    auto at = std::lower_bound(
        children.begin(), children.end(), path[i],
        [](const Node& node, const std::string& name) { return node.name < name; });
    // Both refusals come before anything is inserted: a folder made by this call has no children,
    // so every later part is new as well. That is why a refused call leaves the tree unchanged.
    if (at != children.end() && at->name == path[i]) {
      if (last) return at->directory == directory ? Added::kDuplicate : Added::kConflict;
      if (!at->directory) return Added::kConflict;
      current = &*at;
      continue;
    }
    Node node;
    node.name = path[i];
    node.directory = !last || directory;
    if (last && !directory) node.bytes = std::move(bytes);
    // insert may shift the siblings, so the walk goes on from the iterator it returns.
    current = &*children.insert(at, std::move(node));
  }
  return Added::kAdded;
}

FileTree::Added FileTree::AddFile(std::span<const std::string> path, std::vector<uint8_t> bytes) {
  if (path.empty()) return Added::kConflict;
  return Add(path, false, bytes);
}

FileTree::Added FileTree::AddDirectory(std::span<const std::string> path) {
  std::vector<uint8_t> none;
  if (path.empty()) return Added::kDuplicate;  // the root is always there
  return Add(path, true, none);
}

const FileTree::Node* FileTree::Find(std::string_view dos_name) const {
  return FindBelow(root_, dos_name);
}

std::vector<std::string> FileTree::RootFiles() const {
  std::vector<std::string> names;
  for (const Node& child : root_.children) {
    if (!child.directory) names.push_back(child.name);
  }
  return names;
}

const FileTree::Node* FileTree::FindIssueRoot() const {
  // Breadth first, so an issue at the top wins over a copy further down.
  std::deque<const Node*> folders{&root_};
  while (!folders.empty()) {
    const Node* folder = folders.front();
    folders.pop_front();
    if (HoldsIssue(*folder)) return folder;
    for (const Node& child : folder->children) {
      if (child.directory) folders.push_back(&child);
    }
  }
  return nullptr;
}

FileTree FileTree::Subtree(const Node& folder) && {
  FileTree tree;
  // folder must lie in this tree; moving its children takes the file contents along without
  // copying them.
  tree.root_.children = std::move(const_cast<Node&>(folder).children);
  return tree;
}

std::optional<std::vector<std::string>> MemberPath(std::string_view member_name) {
  std::vector<std::string> parts;
  size_t start = 0;
  // One step past the end closes the last part too. "/a//./b" gives a and b, while "a/../b" gives
  // nothing.
  for (size_t i = 0; i <= member_name.size(); ++i) {
    if (i == member_name.size() || member_name[i] == '/' || member_name[i] == '\\') {
      const std::string_view part = member_name.substr(start, i - start);
      start = i + 1;
      if (part.empty() || part == ".") continue;
      if (part == "..") return {};
      parts.emplace_back(part);
    }
  }
  if (parts.empty()) return {};
  return parts;
}

}  // namespace formats

/*
 * A file passes the failure check, the size limits and the entry count before its name becomes a
 * path, and the path's depth is checked before the tree sees it. A refusal adds one line and later
 * members are still taken; after a failure, Admit, AddFile and AddDirectory take nothing more.
 * Bytes join the total only once the tree has added the file, while an entry stays counted even if
 * its name or depth is then refused.
 */
#include "formats/tree_builder.h"

#include "formats/issue_limits.h"
#include "formats/message_text.h"

namespace formats {

namespace {

// A member's name as a line shows it: whatever bytes the archive put there, one line, not long.
std::string Shown(std::string_view member) {
  return EscapeControls(Excerpt(member, 200));
}

}  // namespace

std::string MegabytesText(uint64_t bytes) {
  // The shift divides by 1048576 and drops the remainder: 8388608 gives "8 MB", 1048575 gives "0
  // MB".
  return std::to_string(bytes >> 20) + " MB";
}

void TreeBuilder::Refuse(std::string_view member, std::string_view reason) {
  refusals_.push_back(Shown(member) + ": " + std::string(reason));
}

void TreeBuilder::Fail(std::string message) {
  // Failed() tests this text for emptiness, so a message must not be empty or the reading would go
  // on.
  if (error_.empty()) error_ = std::move(message);
}

bool TreeBuilder::Admit(std::string_view member, uint64_t size) {
  if (Failed()) return false;
  if (size > kMaxIssueFileBytes) {
    Refuse(member, "larger than any file of an issue (the limit is " +
                       MegabytesText(kMaxIssueFileBytes) + "); not read");
    return false;
  }
  // Only compares and adds nothing to the total, so asking before a read and again in AddFile does
  // not count a member twice.
  if (total_bytes_ + size > kMaxIssueBytes) {
    Fail(Shown(member) + ": the files unpack to more than " + MegabytesText(kMaxIssueBytes) +
         " together, more than an issue holds; not opened");
    return false;
  }
  return true;
}

bool TreeBuilder::CountEntry(std::string_view member) {
  // Counts first, so exactly kMaxIssueEntries entries pass and the next one fails.
  if (++entries_ > kMaxIssueEntries) {
    Fail(Shown(member) + ": more than " + std::to_string(kMaxIssueEntries) +
         " files and folders, more than an issue holds; not opened");
    return false;
  }
  return true;
}

void TreeBuilder::AddFile(std::string_view member, std::vector<uint8_t> bytes) {
  if (Failed() || !Admit(member, bytes.size()) || !CountEntry(member)) return;
  const auto path = MemberPath(member);
  if (!path) return Refuse(member, "its name leaves the archive's own folder; not read");
  if (path->size() > static_cast<size_t>(kMaxIssueDepth)) {
    return Refuse(member,
                  "lies deeper than " + std::to_string(kMaxIssueDepth) + " folders; not read");
  }
  // Taken before the move below, after which the vector no longer tells the length.
  const uint64_t size = bytes.size();
  switch (tree_.AddFile(*path, std::move(bytes))) {
    case FileTree::Added::kAdded:
      total_bytes_ += size;
      return;
    case FileTree::Added::kDuplicate:
      return Refuse(member, "a second member of the same name; the first is used");
    case FileTree::Added::kConflict:
      return Refuse(member, "a file where the archive has a folder of that name; not read");
  }
}

void TreeBuilder::AddDirectory(std::string_view member) {
  if (Failed() || !CountEntry(member)) return;
  const auto path = MemberPath(member);
  if (!path) {
    // The archive's own top folder ("./") adds nothing; a folder above it is refused.
    if (member.find("..") != std::string_view::npos) {
      Refuse(member, "its name leaves the archive's own folder; not read");
    }
    return;
  }
  if (path->size() > static_cast<size_t>(kMaxIssueDepth)) {
    return Refuse(member,
                  "lies deeper than " + std::to_string(kMaxIssueDepth) + " folders; not read");
  }
  if (tree_.AddDirectory(*path) == FileTree::Added::kConflict) {
    Refuse(member, "a folder where the archive has a file of that name; not read");
  }
}

}  // namespace formats

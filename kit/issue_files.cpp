/*
 * Serves an issue's files either from the host's file system or from a tree held in memory, behind
 * the same lookups. OpenIssue fills a map that lasts as long as the process, keyed by the exact
 * string the issue was given as; the lookups ask that map first and turn to the host when the name
 * is not in it. An archive must therefore be opened first, and under the same spelling.
 * LocateIssueFile then yields an IssueFile whose memory pointer tells ReadIssueFile which source
 * to use.
 */
#include "kit/issue_files.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "formats/dos_path.h"
#include "formats/issue_archive.h"
#include "formats/issue_package.h"

namespace kit {

namespace fs = std::filesystem;
using Where = formats::dos_path::Found::Where;

namespace {

// The issues of this run read from archives and images, by the name they were given as.
struct OpenedIssue {
  std::shared_ptr<const formats::FileTree> tree;
  std::vector<std::string> refusals;
};
// Nothing here erases or replaces an entry, so the raw pointers that IssueInMemory and
// LocateIssueFile hand out stay valid while the program runs.
std::map<std::string, OpenedIssue>& Opened() {
  static std::map<std::string, OpenedIssue> opened;
  return opened;
}

}  // namespace

const formats::FileTree* IssueInMemory(const std::string& issue) {
  auto found = Opened().find(issue);
  return found == Opened().end() ? nullptr : found->second.tree.get();
}

std::unique_ptr<formats::IssueFiles> IssueFilesOf(const std::string& issue) {
  auto found = Opened().find(issue);
  if (found == Opened().end()) return formats::HostIssueFiles(issue);
  return formats::TreeIssueFiles(found->second.tree, issue);
}

bool OpenIssue(const std::string& issue, std::vector<std::string>& refusals, std::string& error) {
  std::error_code ec;
  // A folder is not entered in the map, and that absence is what sends later lookups to the host.
  if (fs::is_directory(issue, ec)) return true;
  if (auto known = Opened().find(issue); known != Opened().end()) {
    refusals = known->second.refusals;
    return true;
  }
  if (!fs::exists(issue, ec)) {
    error = issue + ": does not exist; give the issue's folder, archive or disk image";
    return false;
  }
  formats::IssuePackage package = formats::OpenIssueFile(issue, formats::ReadArchive);
  // Copied before the tree is tested, so a failed open still reports its refusals, and before the
  // move below empties the package.
  refusals = package.refusals;
  if (!package.tree) {
    error = package.error;
    return false;
  }
  // Reached on success alone: a failed open leaves no entry and is tried afresh next time.
  Opened()[issue] = {std::move(package.tree), std::move(package.refusals)};
  return true;
}

bool ReadIssueFile(const IssueFile& file, size_t limit, Bytes& bytes, std::string& reason) {
  if (!file.memory) return ReadHostFileLimited(file.path, limit, bytes, reason);
  // A file of exactly limit bytes still passes.
  if (file.memory->size() > limit) {
    reason = "larger than " + std::to_string(limit) + " bytes, more than any issue file";
    return false;
  }
  bytes = *file.memory;
  return true;
}

IssueFile LocateIssueFile(const std::string& directory, const std::string& relative) {
  IssueFile file;
  if (const formats::FileTree* tree = IssueInMemory(directory)) {
    const formats::FileTree::Node* node = tree->Find(relative);
    if (node && !node->directory) {
      file.found = IssueFile::Found::kFile;
      // This path merely names the file, since the host cannot open it; the bytes are borrowed
      // from the tree through the pointer below.
      file.path = directory + "/" + relative;
      file.memory = &node->bytes;
    }
    return file;
  }
  const formats::dos_path::Found found = formats::dos_path::Find(directory, relative);
  std::error_code ec;
  // A name that leads outside keeps an empty path. One that is inside but is no regular file stays
  // kMissing, the default.
  if (found.where == Where::kOutside) {
    file.found = IssueFile::Found::kOutside;
  } else if (found.where == Where::kInside && fs::is_regular_file(found.path, ec)) {
    file.found = IssueFile::Found::kFile;
    file.path = found.path.string();
  }
  return file;
}

std::optional<std::string> FindIssueFile(const std::string& directory,
                                         const std::string& relative) {
  IssueFile file = LocateIssueFile(directory, relative);
  if (file.found != IssueFile::Found::kFile) return std::nullopt;
  return file.path;
}

std::vector<std::string> ListIssueDirectory(const std::string& directory,
                                            const std::string& relative_directory) {
  std::vector<std::string> names;
  if (const formats::FileTree* tree = IssueInMemory(directory)) {
    const formats::FileTree::Node* folder = tree->Find(relative_directory);
    if (!folder || !folder->directory) return names;
    for (const formats::FileTree::Node& child : folder->children) {
      if (!child.directory) names.push_back(child.name);
    }
    return names;
  }
  const formats::dos_path::Found found = formats::dos_path::Find(directory, relative_directory);
  std::error_code ec;
  if (found.where != Where::kInside || !fs::is_directory(found.path, ec)) return names;
  // The calls that take ec do not throw; an error while stepping ends the loop and the names
  // gathered so far are returned.
  for (fs::directory_iterator it(found.path, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  // The host lists a directory in no fixed order, so sorting makes the result repeatable. Names
  // from memory keep the tree's order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kit

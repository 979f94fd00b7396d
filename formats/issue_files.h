// An issue's files as far as lookups outside the program's own opens need them (the catalogue,
// the toolkit): the files in its top folder, and whole files by DOS name. The same for a folder
// on the host and for an issue held in memory from an archive or a disk image.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

class FileTree;

class IssueFiles {
 public:
  virtual ~IssueFiles() = default;
  // The names of the files in the issue's top folder, in byte order.
  virtual std::vector<std::string> RootFiles() const = 0;
  // A whole file by its DOS name (see dos_path); nothing when it cannot be opened.
  virtual std::optional<std::vector<uint8_t>> ReadWhole(std::string_view dos_name) const = 0;
  // Where the issue is, for people: the folder, or the archive or image file.
  virtual const std::filesystem::path& Place() const = 0;
};

// The issue in a folder on the host.
std::unique_ptr<IssueFiles> HostIssueFiles(const std::filesystem::path& dir);
// The regular files at the top of a host folder, by name in byte order (empty if unreadable).
std::vector<std::string> RegularFilesIn(const std::filesystem::path& dir);
// A host file's bytes, read whole; nothing when it cannot be opened or read. Through the C
// library's streams, not iostreams, whose locale machinery would be much of the browser
// build's code.
std::optional<std::vector<uint8_t>> ReadHostFile(const std::filesystem::path& path);
// The issue read from an archive or a disk image (the tree's root is its folder) at place.
std::unique_ptr<IssueFiles> TreeIssueFiles(std::shared_ptr<const FileTree> tree,
                                           const std::filesystem::path& place);

}  // namespace formats

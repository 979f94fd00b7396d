// DOS names of the issue's files mapped onto the host's file system.
#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats::dos_path {

// The components of a DOS name like ".\pics\seite1.s13", split at backslashes (or slashes),
// "." and empty ones dropped. Nothing when the name is empty, absolute, has a drive, climbs
// with "..", or names no component at all.
std::optional<std::vector<std::string_view>> Split(std::string_view dos_name);

bool SameIgnoringCase(std::string_view a, std::string_view b);

// Which of a folder's entry names a component names, by the rule below: the exact name if there
// is one, else the first in byte order that matches without regard to case. The same for a
// folder on the host and one held in memory (an archive, a disk image).
std::optional<size_t> PickEntry(std::span<const std::string> names, std::string_view component);

// What a DOS name like ".\pics\seite1.s13" names below the issue directory: components split at
// backslashes (or slashes), "." skipped, each matched without regard to case; of two names that
// differ only in case the exact one wins, else the first in byte order, so that the choice never
// depends on the order a host lists a directory in. A name that is empty, absolute, has a drive,
// climbs with ".." or names nothing there is missing. One that reaches, through a symbolic link,
// a place outside the issue directory is not the issue's: an issue from elsewhere must not make
// a reader of it open the reader's own files.
struct Found {
  enum class Where { kInside, kMissing, kOutside };
  Where where = Where::kMissing;
  std::filesystem::path path;  // kInside: the host path of the entry (a file or a directory)
};
Found Find(const std::filesystem::path& issue_dir, std::string_view dos_name);

// The host path when the name is inside the issue; nothing when it is missing or outside.
std::optional<std::filesystem::path> Resolve(const std::filesystem::path& issue_dir,
                                             std::string_view dos_name);

}  // namespace formats::dos_path

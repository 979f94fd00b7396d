// DOS names of the issue's files mapped onto the host's file system.
#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace formats::dos_path {

// The host file a DOS name like ".\pics\seite1.s13" names below the issue directory: components
// split at backslashes (or slashes), "." skipped, each matched without regard to case. Nothing
// when the name is empty, absolute, has a drive, climbs with "..", or names nothing there.
std::optional<std::filesystem::path> Resolve(const std::filesystem::path& issue_dir,
                                             std::string_view dos_name);

}  // namespace formats::dos_path

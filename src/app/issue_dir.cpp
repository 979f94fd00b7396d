#include "app/issue_dir.h"

#include <system_error>

#include "formats/dos_path.h"

namespace app {

bool HoldsIssue(const std::filesystem::path& dir) {
  std::error_code error;
  auto sheet = formats::dos_path::Resolve(dir, ".\\pics\\layout0.s13");
  return sheet && std::filesystem::is_regular_file(*sheet, error);
}

IssueChoice FindIssue(const std::optional<std::string>& data_dir,
                      const std::vector<std::filesystem::path>& fallbacks) {
  if (data_dir) {
    std::error_code error;
    if (!std::filesystem::is_directory(*data_dir, error)) {
      return {{},
              "zorbant: " + *data_dir +
                  " is not a directory; give the issue's directory with "
                  "--data DIR"};
    }
    if (!HoldsIssue(*data_dir)) {
      return {{},
              "zorbant: " + *data_dir +
                  " holds no issue (no pics/layout0.s13); give the "
                  "issue's directory with --data DIR"};
    }
    return {*data_dir, {}};
  }
  for (const auto& place : fallbacks) {
    if (!place.empty() && HoldsIssue(place)) return {place, {}};
  }
  return {{},
          "zorbant: no issue found here or with the program; run it in an issue's directory "
          "or give one with --data DIR"};
}

std::vector<std::filesystem::path> DefaultIssuePlaces() {
  // An installed program finds the issue installed beside it, whatever prefix it went to, before
  // the build tree it came from.
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  std::filesystem::path beside;
  if (!error) beside = program.parent_path().parent_path() / "share" / "zorbant" / "issue";
  return {std::filesystem::path("."), beside, std::filesystem::path(ZORBANT_DEMO_ISSUE_DIR),
          std::filesystem::path(ZORBANT_INSTALLED_ISSUE_DIR)};
}

}  // namespace app

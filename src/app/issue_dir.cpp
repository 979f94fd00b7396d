#include "app/issue_dir.h"

#include <system_error>

#include "formats/dos_path.h"
#include "formats/issue_archive.h"
#include "formats/issue_package.h"

namespace app {

bool HoldsIssue(const std::filesystem::path& dir) {
  std::error_code error;
  auto sheet = formats::dos_path::Resolve(dir, ".\\pics\\layout0.s13");
  return sheet && std::filesystem::is_regular_file(*sheet, error);
}

IssueChoice OpenIssue(const std::filesystem::path& place) {
  const std::string name = place.string();
  std::error_code error;
  if (std::filesystem::is_directory(place, error)) {
    if (!HoldsIssue(place)) {
      return {nullptr,
              {},
              "zorbant: " + name +
                  " holds no issue (no pics/layout0.s13); give the issue's folder, archive or "
                  "disk image"};
    }
    return {machine::files::FolderSource(place), {}, {}};
  }
  if (!std::filesystem::exists(place, error)) {
    return {nullptr,
            {},
            "zorbant: " + name + " does not exist; give the issue's folder, archive or disk image"};
  }
  if (!std::filesystem::is_regular_file(place, error)) {
    return {nullptr,
            {},
            "zorbant: " + name +
                " is neither a folder nor a file; give the issue's "
                "folder, archive or disk image"};
  }
  formats::IssuePackage package = formats::OpenIssueFile(place, formats::ReadArchive);
  IssueChoice choice;
  for (const std::string& line : package.refusals) choice.notes.push_back("zorbant: " + line);
  if (!package.tree) {
    choice.error = "zorbant: " + package.error;
    return choice;
  }
  choice.source = machine::files::TreeSource(std::move(package.tree), place);
  return choice;
}

IssueChoice FindIssue(const std::optional<std::string>& issue,
                      const std::vector<std::filesystem::path>& fallbacks) {
  if (issue) return OpenIssue(*issue);
  for (const auto& place : fallbacks) {
    if (!place.empty() && HoldsIssue(place)) return {machine::files::FolderSource(place), {}, {}};
  }
  return {nullptr,
          {},
          "zorbant: no issue found here or with the program; run it in an issue's directory "
          "or name one: zorbant ISSUE (its folder, archive or disk image)"};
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

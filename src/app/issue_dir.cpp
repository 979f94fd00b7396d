/*
 * Turns a place named by the user, or the first default folder that fits, into a source of the
 * issue's files. A named place goes through OpenIssue, which tells folders from archive or disk
 * image files and explains each refusal; default places are only tested with HoldsIssue. Failure
 * is an IssueChoice with a null source and an error text.
 */
#include "app/issue_dir.h"

#include <system_error>

#include "backends/common/utf8_path.h"
#include "formats/dos_path.h"
#ifdef ZORBANT_HAVE_ARCHIVES
#include "formats/issue_archive.h"
#endif
#include "formats/issue_package.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace app {

// One file, the layout sheet, marks a folder as an issue. With the error code, a failing file
// query counts as no instead of throwing.
bool HoldsIssue(const std::filesystem::path& dir) {
  std::error_code error;
  auto sheet = formats::dos_path::Resolve(dir, ".\\pics\\layout0.s13");
  return sheet && std::filesystem::is_regular_file(*sheet, error);
}

IssueChoice OpenIssue(const std::filesystem::path& place) {
  const std::string name = backends::Utf8Of(place);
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
#ifdef ZORBANT_HAVE_ARCHIVES
  formats::IssuePackage package = formats::OpenIssueFile(place, formats::ReadArchive);
#else
  // No archive library in this build (Windows): disk images still open.
  formats::IssuePackage package = formats::OpenIssueFile(place, nullptr);
#endif
  IssueChoice choice;
  // Copied before the tree is tested, so the refusals reach the user on success too.
  for (const std::string& line : package.refusals) choice.notes.push_back("zorbant: " + line);
  if (!package.tree) {
    choice.error = "zorbant: " + package.error;
    return choice;
  }
  // The tree's ownership moves into the source; package.tree must not be used afterwards.
  choice.source = machine::files::TreeSource(std::move(package.tree), place);
  return choice;
}

IssueChoice FindIssue(const std::optional<std::string>& issue,
                      const std::vector<std::filesystem::path>& fallbacks) {
  // A named issue that fails to open does not fall back to the default places, so the user sees
  // what is wrong with that name.
  if (issue) return OpenIssue(backends::PathFromUtf8(*issue));
  for (const auto& place : fallbacks) {
    // An empty path stands for a place that could not be worked out, as DefaultIssuePlaces may
    // return.
    if (!place.empty() && HoldsIssue(place)) return {machine::files::FolderSource(place), {}, {}};
  }
  return {nullptr,
          {},
          "zorbant: no issue found here or with the program; run it in an issue's directory "
          "or name one: zorbant ISSUE (its folder, archive or disk image)"};
}

#ifdef _WIN32
std::vector<std::filesystem::path> DefaultIssuePlaces() {
  // The zip unpacks the issue into the folder "issue" beside zorbant.exe; a double-click starts
  // the program in that folder or elsewhere, so the program's own place counts first.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    // Zero means the call failed, which leaves the current directory as the only place.
    if (length == 0) return {std::filesystem::path(".")};
    // A result equal to the buffer's size means the path was cut off: 260 in a buffer of 260
    // doubles it to 520 and asks again. A smaller result is the length without the terminator.
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    name.resize(name.size() * 2);
  }
  const std::filesystem::path program(name);
  return {std::filesystem::path("."), program.parent_path() / "issue"};
}
#else
std::vector<std::filesystem::path> DefaultIssuePlaces() {
  // An installed program finds the issue installed beside it, whatever prefix it went to, before
  // the build tree it came from.
  std::error_code error;
  // This link to the running program exists on Linux; where it cannot be read, beside stays empty
  // and FindIssue skips it.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  std::filesystem::path beside;
  // Going up twice drops the program's name and its folder: /usr/bin/zorbant leads to
  // /usr/share/zorbant/issue.
  if (!error) beside = program.parent_path().parent_path() / "share" / "zorbant" / "issue";
  // The order is the priority, since FindIssue takes the first folder that holds an issue.
  return {std::filesystem::path("."), beside, std::filesystem::path(ZORBANT_DEMO_ISSUE_DIR),
          std::filesystem::path(ZORBANT_INSTALLED_ISSUE_DIR)};
}
#endif

}  // namespace app

/*
 * Finds the host file that a DOS name means within an issue's directory. The name is split into
 * components, which are matched one folder at a time without regard to case, and the path found is
 * then checked, with links followed, to lie below the issue directory. Find tells inside, missing
 * and outside apart; Resolve passes on only a path that is inside.
 */
#include "formats/dos_path.h"

#include <system_error>
#include <vector>

namespace formats::dos_path {

namespace {

// Folds A to Z alone, whatever the locale; bytes of other letters must match exactly.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::optional<size_t> PickEntry(std::span<const std::string> names, std::string_view component) {
  std::optional<size_t> best;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == component) return i;
    // An exact name later in the list still wins, so the search goes on after a match. For
    // "readme.txt", "README.TXT" is taken before "Readme.txt", as E sorts before e.
    if (SameIgnoringCase(names[i], component) && (!best || names[i] < names[*best])) best = i;
  }
  return best;
}

std::optional<std::vector<std::string_view>> Split(std::string_view dos_name) {
  if (dos_name.empty() || dos_name.front() == '\\' || dos_name.front() == '/') return {};
  if (dos_name.find(':') != std::string_view::npos) return {};
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one step past the last character so that the final component is closed too; the size test
  // must come first, as there is no character at that index.
  for (size_t i = 0; i <= dos_name.size(); ++i) {
    if (i == dos_name.size() || dos_name[i] == '\\' || dos_name[i] == '/') {
      const std::string_view part = dos_name.substr(start, i - start);
      start = i + 1;
      if (part.empty() || part == ".") continue;
      if (part == "..") return {};
      parts.push_back(part);
    }
  }
  if (parts.empty()) return {};
  return parts;
}

namespace {

// The entry of dir named like component, as PickEntry picks it; the exact name is tried first,
// as most issues name their files as the program asks for them.
std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& dir,
                                               std::string_view component) {
  // With an error code, a folder that cannot be listed, or a component that is really a file,
  // yields no names instead of an exception.
  std::error_code error;
  std::filesystem::path exact = dir / std::string(component);
  if (std::filesystem::exists(exact, error)) return exact;
  std::vector<std::string> names;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  const std::optional<size_t> picked = PickEntry(names, component);
  if (!picked) return {};
  return dir / names[*picked];
}

std::optional<std::filesystem::path> FindPath(const std::filesystem::path& issue_dir,
                                              std::string_view dos_name) {
  const auto parts = Split(dos_name);
  if (!parts) return {};
  std::filesystem::path current = issue_dir;
  for (std::string_view component : *parts) {
    auto entry = FindEntry(current, component);
    if (!entry) return {};
    current = *entry;
  }
  return current;
}

// Whether the path, with every link on its way followed, stays below the issue directory
// (itself reached through links or not).
bool Inside(const std::filesystem::path& issue_dir, const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path root = std::filesystem::canonical(issue_dir, error);
  if (error) return false;
  const std::filesystem::path real = std::filesystem::canonical(path, error);
  if (error) return false;
  // Comparing whole components keeps /a/issue2 out of /a/issue, which a test for a common prefix
  // would let in: the relative path is "../issue2" and begins with "..".
  const std::filesystem::path rest = real.lexically_relative(root);
  return !rest.empty() && *rest.begin() != "..";
}

}  // namespace

Found Find(const std::filesystem::path& issue_dir, std::string_view dos_name) {
  Found found;
  auto path = FindPath(issue_dir, dos_name);
  std::error_code error;
  // A folder listing also names links that lead nowhere. They count as missing here, before Inside
  // asks for their real path.
  if (!path || !std::filesystem::exists(*path, error)) return found;
  if (!Inside(issue_dir, *path)) {
    found.where = Found::Where::kOutside;
    return found;
  }
  found.where = Found::Where::kInside;
  found.path = *path;
  return found;
}

std::optional<std::filesystem::path> Resolve(const std::filesystem::path& issue_dir,
                                             std::string_view dos_name) {
  Found found = Find(issue_dir, dos_name);
  if (found.where != Found::Where::kInside) return {};
  return found.path;
}

}  // namespace formats::dos_path

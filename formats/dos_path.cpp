#include "formats/dos_path.h"

#include <system_error>
#include <vector>

namespace formats::dos_path {

namespace {

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::vector<std::string_view> Components(std::string_view name) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '\\' || name[i] == '/') {
      parts.push_back(name.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The entry of dir named like component: the exact name if there is one, else the first in
// name order that matches without regard to case (so the choice does not depend on the host).
std::optional<std::filesystem::path> FindEntry(const std::filesystem::path& dir,
                                               std::string_view component) {
  std::error_code error;
  std::filesystem::path exact = dir / std::string(component);
  if (std::filesystem::exists(exact, error)) return exact;
  std::optional<std::filesystem::path> best;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (SameIgnoringCase(entry, component) && (!best || entry < best->filename().string())) {
      best = it->path();
    }
  }
  return best;
}

std::optional<std::filesystem::path> FindPath(const std::filesystem::path& issue_dir,
                                              std::string_view dos_name) {
  if (dos_name.empty() || dos_name.front() == '\\' || dos_name.front() == '/') return {};
  if (dos_name.find(':') != std::string_view::npos) return {};
  std::filesystem::path current = issue_dir;
  bool named_something = false;
  for (std::string_view component : Components(dos_name)) {
    if (component.empty() || component == ".") continue;
    if (component == "..") return {};
    auto entry = FindEntry(current, component);
    if (!entry) return {};
    current = *entry;
    named_something = true;
  }
  if (!named_something) return {};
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
  const std::filesystem::path rest = real.lexically_relative(root);
  return !rest.empty() && *rest.begin() != "..";
}

}  // namespace

Found Find(const std::filesystem::path& issue_dir, std::string_view dos_name) {
  Found found;
  auto path = FindPath(issue_dir, dos_name);
  std::error_code error;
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

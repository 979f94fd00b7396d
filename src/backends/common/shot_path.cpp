/*
 * Checks a shot's place in two steps: ShotNameProblem judges the name's text alone, and LiesBelow
 * resolves links on the disk.
 */
#include "backends/common/shot_path.h"

#include "backends/common/utf8_path.h"

namespace backends {

std::string ShotNameProblem(std::string_view name) {
  const std::filesystem::path path = PathFromUtf8(name);
  // On Windows "\name" and "C:name" are not absolute, yet lead away from the directory too.
  if (path.has_root_path()) {
    return "an absolute path; name the file relative to the --shots directory";
  }
  // "a/../b" becomes "b" and passes; "a/../../b" becomes "../b" and is refused.
  const std::filesystem::path normal = path.lexically_normal();
  if (normal.empty() || *normal.begin() == ".." || normal.filename().empty() || normal == ".") {
    return "the name leads out of the --shots directory or names no file in it";
  }
  return "";
}

bool LiesBelow(const std::filesystem::path& dir, const std::filesystem::path& file) {
  std::error_code error;
  // The weak form accepts a path whose last parts do not exist yet. A path that cannot be resolved
  // counts as outside.
  const std::filesystem::path root = std::filesystem::weakly_canonical(dir, error);
  if (error) return false;
  const std::filesystem::path real = std::filesystem::weakly_canonical(file, error);
  if (error) return false;
  const std::filesystem::path rest = real.lexically_relative(root);
  return !rest.empty() && *rest.begin() != ".." && rest != ".";
}

}  // namespace backends

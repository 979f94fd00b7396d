/*
 * Works out the default folder for screenshots from the environment and the desktop's
 * user-dirs.dirs. DefaultShotsFolder does the reading of variables and file, then hands plain text
 * to ConfigHome and PicturesFolder, which depend on their arguments alone. A missing file or an
 * unusable entry leads to the Pictures folder under home.
 */
#include "backends/window/shots_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "backends/common/trim_blanks.h"

namespace window {

namespace {

// The value of XDG_PICTURES_DIR="..." as the file writes it: in double quotes, "$HOME" or
// "$HOME/..." or an absolute path, backslash escapes for quotes and backslashes.
std::optional<std::filesystem::path> PicturesEntry(std::string_view home, std::string_view text) {
  std::optional<std::filesystem::path> found;
  std::istringstream lines{std::string(text)};
  for (std::string raw; std::getline(lines, raw);) {
    std::string_view line = backends::TrimBlanks(raw);
    constexpr std::string_view kKey = "XDG_PICTURES_DIR";
    if (line.substr(0, kKey.size()) != kKey) continue;
    line = backends::TrimBlanks(line.substr(kKey.size()));
    // A longer key that merely begins with kKey is dropped here, since its next character is not
    // '='.
    if (line.empty() || line.front() != '=') continue;
    line = backends::TrimBlanks(line.substr(1));
    // The size check rejects a lone quote, which would otherwise be both the first and the last
    // character.
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') continue;
    line = line.substr(1, line.size() - 2);
    std::string value;
    for (size_t i = 0; i < line.size(); ++i) {
      // The character after a backslash is taken literally; a backslash at the very end stays.
      if (line[i] == '\\' && i + 1 < line.size()) ++i;
      value += line[i];
    }
    std::filesystem::path path;
    if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) {
      // Dropping six characters turns "$HOME/Shots" into "Shots", a relative path that joins onto
      // home. "$HOME" has only five, hence the min: substr would throw for a start past the end.
      path = std::filesystem::path(home) / value.substr(std::min<size_t>(value.size(), 6));
    } else if (!value.empty() && value.front() == '/') {
      path = value;
    } else {
      // An unusable value leaves an earlier good entry in force.
      continue;
    }
    found = path.lexically_normal();  // the last entry counts, as the shell would see it
  }
  return found;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::filesystem::path PicturesFolder(std::string_view home,
                                     std::optional<std::string_view> user_dirs) {
  if (home.empty()) return ".";
  const std::filesystem::path home_path = std::filesystem::path(home).lexically_normal();
  if (user_dirs) {
    // "$HOME" joined with nothing comes back with a trailing slash, "/home/user/", and path
    // comparison tells that from "/home/user", so both forms are compared.
    const std::optional<std::filesystem::path> entry = PicturesEntry(home, *user_dirs);
    // Set to home itself, the folder is turned off: the pictures do not land among everything.
    if (entry && *entry != home_path && *entry != home_path / "") return *entry;
  }
  return home_path / "Pictures";
}

std::filesystem::path ConfigHome(std::string_view home, std::string_view xdg_config_home) {
  if (!xdg_config_home.empty() && xdg_config_home.front() == '/') return xdg_config_home;
  return std::filesystem::path(home) / ".config";
}

std::filesystem::path DefaultShotsFolder() {
  const std::string home = Environment("HOME");
  const std::filesystem::path file =
      ConfigHome(home, Environment("XDG_CONFIG_HOME")) / "user-dirs.dirs";
  std::optional<std::string> text;
  if (std::ifstream in(file); in) {
    std::stringstream content;
    content << in.rdbuf();
    text = content.str();
  }
  // The view points into text, which has to outlive the call below.
  std::optional<std::string_view> view;
  if (text) view = *text;
  return PicturesFolder(home, view) / "zorbant";
}

}  // namespace window

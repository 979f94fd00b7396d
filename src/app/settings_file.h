// The settings a person expects the window to keep between runs, in
// $XDG_CONFIG_HOME/zorbant/zorbant.conf (~/.config/zorbant/zorbant.conf): one "key = value" a
// line, # for comments. Read at the start of a window run, before the command line, which
// overrides them; written when they change in the window (Alt+Enter, the window's size).
// A file that cannot be understood costs one line on standard error and leaves the defaults;
// a file is only ever replaced whole.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

struct Settings {
  std::optional<int> scale;  // 1 to 16
  std::optional<bool> fullscreen;
  std::optional<bool> integer_scaling;
  std::optional<std::string> shots_dir;
  std::optional<bool> host_typematic;  // typematic = host | pc
  bool operator==(const Settings&) const = default;
};

struct ParsedSettings {
  Settings settings;
  std::string error;  // empty when the text was understood; else what is wrong, and where
};

// Keys this version does not know are passed over, so an older program reads a newer file.
ParsedSettings ParseSettings(std::string_view text);
std::string FormatSettings(const Settings& settings);

// $XDG_CONFIG_HOME/zorbant/zorbant.conf, or $HOME/.config/...; empty without either.
std::filesystem::path SettingsPath();

// The file's settings; a missing file is no settings and no error.
ParsedSettings LoadSettings(const std::filesystem::path& path);
// Writes the file whole (a new file renamed over the old one); false with the reason in error.
bool SaveSettings(const std::filesystem::path& path, const Settings& settings, std::string& error);

}  // namespace app

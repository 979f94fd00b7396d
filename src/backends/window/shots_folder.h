// Where Ctrl+F5's screenshots go unless told: the user's pictures folder, as the desktop names
// it (XDG_PICTURES_DIR in user-dirs.dirs, which xdg-user-dir reads too), in a zorbant folder.
#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace window {

// The pictures folder, given HOME, XDG_CONFIG_HOME (empty when unset) and the text of
// user-dirs.dirs (nothing when there is none): XDG_PICTURES_DIR when it is set to a folder
// other than home itself ("$HOME/..." or an absolute path), else HOME/Pictures. Without a home,
// the current directory.
std::filesystem::path PicturesFolder(std::string_view home,
                                     std::optional<std::string_view> user_dirs);

// The folder of user-dirs.dirs: XDG_CONFIG_HOME when absolute, else HOME/.config.
std::filesystem::path ConfigHome(std::string_view home, std::string_view xdg_config_home);

// PicturesFolder()/zorbant from this process's environment.
std::filesystem::path DefaultShotsFolder();

}  // namespace window

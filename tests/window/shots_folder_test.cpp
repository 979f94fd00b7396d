// Where Ctrl+F5 saves when not told: the pictures folder as user-dirs.dirs names it.
#include "backends/window/shots_folder.h"

#include <gtest/gtest.h>

#include <optional>

namespace window {
namespace {

// Folder choices are checked as plain functions of their arguments: PicturesFolder gets the home
// folder and the text of user-dirs.dirs, and ConfigHome gets the home folder and a configured
// path. Unusable values fall back to a folder under home.
TEST(ShotsFolder, FollowsThePicturesFolderOfUserDirs) {
  struct Case {
    const char* home;
    // No value means there is no file, and it stays distinct from any text a file could hold.
    std::optional<const char*> user_dirs;
    const char* folder;
  };
  const Case cases[] = {
      {"/home/eva", std::nullopt, "/home/eva/Pictures"},
      {"/home/eva", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/eva/Bilder"},
      {"/home/eva",
       "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "  XDG_PICTURES_DIR = \"$HOME/Fotos/2026\"\r\n",
       "/home/eva/Fotos/2026"},
      {"/home/eva", "XDG_PICTURES_DIR=\"/srv/pics\"\n", "/srv/pics"},
      {"/home/eva", "XDG_PICTURES_DIR=\"/srv/my \\\"pics\\\"\"\n", "/srv/my \"pics\""},
      // Set to home itself: turned off; relative or unquoted values are not the file's form.
      {"/home/eva", "XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/eva/Pictures"},
      {"/home/eva", "XDG_PICTURES_DIR=\"$HOME\"\n", "/home/eva/Pictures"},
      {"/home/eva", "XDG_PICTURES_DIR=\"Bilder\"\n", "/home/eva/Pictures"},
      {"/home/eva", "XDG_PICTURES_DIR=$HOME/Bilder\n", "/home/eva/Pictures"},
      {"/home/eva", "XDG_PICTURES_DIRS=\"$HOME/x\"\n", "/home/eva/Pictures"},
      {"", "XDG_PICTURES_DIR=\"/srv/pics\"\n", "."},
  };
  for (const Case& c : cases) {
    // The view refers to a string literal, so it remains valid through the call.
    std::optional<std::string_view> text;
    if (c.user_dirs) text = *c.user_dirs;
    EXPECT_EQ(PicturesFolder(c.home, text), std::filesystem::path(c.folder))
        << (c.user_dirs ? *c.user_dirs : "(no file)");
  }
}

// An empty or relative setting is ignored in favour of .config under home; an absolute path is
// taken as it stands.
TEST(ShotsFolder, UserDirsLiveInTheConfigHome) {
  EXPECT_EQ(ConfigHome("/home/eva", ""), "/home/eva/.config");
  EXPECT_EQ(ConfigHome("/home/eva", "/tmp/conf"), "/tmp/conf");
  EXPECT_EQ(ConfigHome("/home/eva", "relative/conf"), "/home/eva/.config");
}

}  // namespace
}  // namespace window

// The window's title: the issue's name and, while it matters, how to release or take the mouse.
// Set in UTF-8 as the window system expects it, readable whatever the locale.
#pragma once
#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace window {

// An issue directory's own name ("demo" for ./demo/, for . the current directory's name).
std::string IssueName(const std::filesystem::path& dir);

// What the title says about the mouse.
enum class MouseNote {
  kNone,      // nothing to say
  kHeld,      // the window holds the mouse
  kReleased,  // the program steers the pointer, but the person let go of it (Ctrl+F10)
};

// The text as valid UTF-8: bytes that are not UTF-8 (a folder name from an old disk, in
// Latin-1) are taken as Latin-1.
std::string AsUtf8(std::string_view text);

// "Zorbant – NAME", with the mouse note after it.
std::string TitleText(std::string_view issue_name, MouseNote note);

// The title as WM_NAME in Latin-1 and _NET_WM_NAME in UTF-8 on X11 (SDL converts through the
// locale, which under LANG=C garbles anything beyond ASCII); through SDL elsewhere.
void ShowTitle(SDL_Window* window, const std::string& utf8);

}  // namespace window

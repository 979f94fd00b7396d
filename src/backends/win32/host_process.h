// What a Windows program does for itself that a POSIX one gets from its shell: arguments in
// UTF-8 from the wide command line, a console to write to when it was started from one, and
// message boxes when there is none (a double-click starts it without).
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

// Text between the program's UTF-8 and the Windows API's UTF-16.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// The command line after the program's own name, each argument in UTF-8.
std::vector<std::string> Utf8Arguments();

// Connects standard output and error to the console of the program that started this one, when
// they are not already going somewhere (a file, a pipe), and makes that console show UTF-8.
// Call once at start.
void ConnectToConsole();
// Whether standard output reaches a console, a file or a pipe.
bool HasConsole();

// A line for the user: on standard error when there is a console, else in a message box.
void Tell(std::string_view utf8_line);
// A message box with the program's name as its title.
void ShowMessageBox(std::string_view utf8_text, bool error);

// The user's Pictures folder (empty when Windows knows none).
std::filesystem::path PicturesFolder();
// The user's roaming application data (%APPDATA%; empty when Windows knows none).
std::filesystem::path AppDataFolder();

}  // namespace win32

namespace win32 {

// Runs main()'s work; without a console (a double-click), what it writes on standard error is
// shown in a message box when it ends with an error code other than 255 (the user's own break).
int RunTellingErrors(const std::function<int()>& work);

}  // namespace win32

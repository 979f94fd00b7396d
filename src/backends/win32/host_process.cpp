/*
 * Moves text, standard streams and error messages between the program and Windows. Goes() asks
 * whether a standard handle leads anywhere, and that answer decides between a stream and a message
 * box. ConnectToConsole has to run before the other functions ask, because it installs the handles
 * they then find. RunTellingErrors wraps the program's whole work and, without an error stream,
 * collects the text in a temporary file to show at the end.
 */
#include "backends/win32/host_process.h"

#include <windows.h>
// After windows.h, which the shell headers need.
#include <fcntl.h>
#include <io.h>
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace win32 {

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  // The first call only measures. The size is passed explicitly, so no terminator is counted: the
  // two bytes C3 A9 give a length of 1.
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length,
                      nullptr, nullptr);
  return utf8;
}

std::vector<std::string> Utf8Arguments() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  // Starts at 1 to skip the program's own name; a failed split leaves words null and the list
  // empty.
  for (int i = 1; words && i < count; ++i) arguments.push_back(Utf8(words[i]));
  LocalFree(words);
  return arguments;
}

namespace {

// A program started without a console can have a null handle here, and a stale one shows as an
// unknown file type.
bool Goes(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void ConnectToConsole() {
  const bool output = Goes(STD_OUTPUT_HANDLE), error = Goes(STD_ERROR_HANDLE);
  // Each stream is judged alone: with output sent to a file and no error stream, only stderr is
  // moved to the console.
  if ((!output || !error) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    // The program is a windows program: the console it was started from hands it no streams.
    // The run-time's streams go to the console, and the Windows handles too, so that what asks
    // GetStdHandle (HasConsole, Tell) finds it.
    if (!output && std::freopen("CONOUT$", "w", stdout)) {
      SetStdHandle(STD_OUTPUT_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout))));
    }
    if (!error && std::freopen("CONOUT$", "w", stderr)) {
      SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr))));
    }
  }
  SetConsoleOutputCP(CP_UTF8);
  // The program writes UTF-8 bytes and line feeds of its own; no translation on the way.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

bool HasConsole() {
  return Goes(STD_OUTPUT_HANDLE);
}

void ShowMessageBox(std::string_view utf8_text, bool error) {
  MessageBoxW(nullptr, Wide(utf8_text).c_str(), L"Zorbant",
              MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

void Tell(std::string_view utf8_line) {
  if (Goes(STD_ERROR_HANDLE)) {
    std::fwrite(utf8_line.data(), 1, utf8_line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
  } else {
    ShowMessageBox(utf8_line, true);
  }
}

namespace {

std::filesystem::path KnownFolder(REFKNOWNFOLDERID which) {
  PWSTR folder = nullptr;
  std::filesystem::path path;
  // The path copies the string, so the shell's buffer can be freed at once; freeing null does
  // nothing.
  if (SUCCEEDED(SHGetKnownFolderPath(which, 0, nullptr, &folder))) path = folder;
  CoTaskMemFree(folder);
  return path;
}

}  // namespace

std::filesystem::path PicturesFolder() {
  return KnownFolder(FOLDERID_Pictures);
}

std::filesystem::path AppDataFolder() {
  return KnownFolder(FOLDERID_RoamingAppData);
}

int RunTellingErrors(const std::function<int()>& work) {
  if (Goes(STD_ERROR_HANDLE)) return work();
  wchar_t folder[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  // If the text cannot be collected, the work still runs, just without a message box.
  if (!GetTempPathW(MAX_PATH + 1, folder) || !GetTempFileNameW(folder, L"zor", 0, name) ||
      !_wfreopen(name, L"wb", stderr)) {
    return work();
  }
  const int exit_code = work();
  // Closing writes out the last text and lets the file be deleted below. Nothing may use stderr
  // after this.
  std::fflush(stderr);
  std::fclose(stderr);
  std::stringstream text;
  text << std::ifstream(std::filesystem::path(name), std::ios::binary).rdbuf();
  DeleteFileW(name);
  // Text written by a run that ends with 0 is dropped.
  if (exit_code != 0 && exit_code != 255 && !text.str().empty()) ShowMessageBox(text.str(), true);
  return exit_code;
}

}  // namespace win32

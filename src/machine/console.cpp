// Console text: skipped while a file error is pending (as the old run-time library did), shown
// on the text screen and on standard output in UTF-8.
#include "machine/console.h"

#include <cstdio>

#include "formats/cp437.h"
#include "machine/activity.h"
#include "machine/console_state.h"
#include "machine/files.h"
#include "machine/text_screen.h"

namespace machine {

namespace console {

namespace {
std::string written;
bool echo = true;
}  // namespace

void Reset() {
  written.clear();
}
void SetEcho(bool on) {
  echo = on;
}
const std::string& Written() {
  return written;
}

}  // namespace console

void ConsoleWrite(std::string_view cp437_text) {
  if (FileErrorPending()) return;
  for (char byte : cp437_text) text_screen::Put(static_cast<uint8_t>(byte));
  std::string utf8 = formats::cp437::ToUtf8(cp437_text);
  console::written += utf8;
  if (console::echo) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
  }
  NoteActivity();
}

void ConsoleWriteLine(std::string_view cp437_text) {
  if (FileErrorPending()) return;
  ConsoleWrite(cp437_text);
  // The screen needs both halves of the line end; the terminal wants only the line feed.
  text_screen::Put('\r');
  ConsoleWrite("\n");
}

}  // namespace machine

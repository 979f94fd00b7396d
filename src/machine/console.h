// The text console after the return to mode 03h: code page 437 text, shown on standard output in
// UTF-8. Skipped entirely while a file error is pending.
#pragma once
#include <string_view>

namespace machine {

void ConsoleWrite(std::string_view cp437_text);
void ConsoleWriteLine(std::string_view cp437_text);

}  // namespace machine

// What the console has written, kept for tests and the headless backend.
#pragma once
#include <string>

namespace machine::console {

void Reset();
// Whether console text also goes to standard output.
void SetEcho(bool echo);
// Everything written since the last reset, in UTF-8.
const std::string& Written();

}  // namespace machine::console

// Ctrl+C or Ctrl+Break in the console the program was started from ends it as Ctrl-Break does;
// the backend looks at the flag whenever the program polls or waits.
#pragma once

namespace win32 {

// Catches the console's break while it lives and gives the previous handling back afterwards.
class ConsoleBreakCatcher {
 public:
  ConsoleBreakCatcher();
  ~ConsoleBreakCatcher();
  ConsoleBreakCatcher(const ConsoleBreakCatcher&) = delete;
  ConsoleBreakCatcher& operator=(const ConsoleBreakCatcher&) = delete;
};

bool ConsoleBreakRequested();

}  // namespace win32

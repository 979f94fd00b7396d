#include "backends/win32/console_break.h"

#include <windows.h>

#include <atomic>

namespace win32 {

namespace {

std::atomic<bool> requested{false};

// Runs on a thread of its own that Windows starts for the event.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    requested = true;
    return TRUE;
  }
  return FALSE;
}

}  // namespace

ConsoleBreakCatcher::ConsoleBreakCatcher() {
  requested = false;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

ConsoleBreakCatcher::~ConsoleBreakCatcher() {
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

bool ConsoleBreakRequested() {
  return requested;
}

}  // namespace win32

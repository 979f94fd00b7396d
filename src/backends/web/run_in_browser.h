// The web build's entry: runs a program on the machine in the page, again and again.
#pragma once
#include <string>

namespace web {

struct BrowserProgram {
  void (*run)();  // start-up to normal end
};

// Ends the run at once with this exit code (the machine's Halt in the web build); kRestart ends
// it for a fresh start that the page asked for.
constexpr int kRestart = -1;
[[noreturn]] void EndRun(int exit_code);

// Runs the program on the issue in first_issue_dir (a directory of the page's file system), shows
// how it ended, and starts it again whenever the page asks (zorbant_open_issue): on another
// issue, or on the same one. Never returns.
[[noreturn]] void RunInBrowser(const BrowserProgram& program, const std::string& first_issue_dir);

}  // namespace web

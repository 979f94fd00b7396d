#include "app/run_headless.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "backends/headless/headless.h"

namespace app {

namespace {

bool ReadScript(const std::string& name, std::string& text) {
  std::stringstream contents;
  if (name == "-") {
    contents << std::cin.rdbuf();
  } else {
    std::ifstream file(name, std::ios::binary);
    if (!file) return false;
    contents << file.rdbuf();
  }
  text = contents.str();
  return true;
}

}  // namespace

int RunHeadless(const Options& options, const std::filesystem::path& issue_dir,
                const std::function<void()>& program, machine::MachineStats& stats) {
  headless::Machine machine;
  machine.SetIssueDir(issue_dir);
  machine.SetShotsDir(options.shots_dir);
  machine.SetClock(options.clock_hours, options.clock_minutes, options.clock_seconds);
  machine.Reset();
  machine.SetConsoleEcho(true);
  if (options.script) {
    std::string text;
    if (!ReadScript(*options.script, text)) {
      std::fprintf(stderr, "zorbant: cannot read the script %s; check the name\n",
                   options.script->c_str());
      return 2;
    }
    try {
      machine.LoadScript(text);
    } catch (const headless::ScriptError& error) {
      std::fprintf(stderr, "zorbant: %s: %s\n", options.script->c_str(), error.what());
      return 2;
    }
  }
  headless::RunResult result = machine.Run(program, options.max_seconds);
  stats = machine::CollectMachineStats();
  if (!result.error.empty()) std::fprintf(stderr, "zorbant: %s\n", result.error.c_str());
  if (result.timed_out) {
    std::fprintf(stderr,
                 "zorbant: stopped after %g seconds of virtual time (--max-time); the program "
                 "had not ended\n",
                 options.max_seconds);
  }
  return result.exit_code;
}

}  // namespace app

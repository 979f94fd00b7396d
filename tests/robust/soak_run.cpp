#include "soak_run.h"

#include <chrono>

#include "machine/heap.h"
#include "shell/program.h"

namespace soak {

namespace {

// Time the program is given past the agent's end to quit: a screen still open closes first.
constexpr double kTimeToQuitSeconds = 600;

}  // namespace

Result Run(const std::filesystem::path& issue, uint32_t seed, double virtual_seconds,
           bool whole_issue) {
  headless::Machine machine;
  machine.SetIssueDir(issue);
  machine.SetConsoleEcho(false);
  Result result;
  const auto start = std::chrono::steady_clock::now();
  headless::RunResult run;
  {
    Agent agent(machine, seed, static_cast<uint64_t>(virtual_seconds * 1000), whole_issue);
    run = machine.Run(RunMagazine, virtual_seconds + kTimeToQuitSeconds);
    result.figures = agent.figures();
    if (!agent.quit_sent()) result.failures.push_back("the agent never got to quit");
  }
  result.wall_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.virtual_ms = machine.NowMs();
  result.exit_code = run.exit_code;
  result.failures.insert(result.failures.end(), result.figures.failures.begin(),
                         result.figures.failures.end());
  if (run.timed_out) result.failures.push_back("the program did not quit after Esc");
  if (run.exit_code != 0) {
    result.failures.push_back("the program ended with exit code " + std::to_string(run.exit_code));
  }
  // The exit text reports the heap after the shell gave its buffers back: all of it.
  const std::string heap_line =
      "Es wurden noch " + std::to_string(machine::kHeapSize) + " Byte freier HEAP gefunden.";
  const bool pending = machine.FileErrorPending();
  if (whole_issue && pending) result.failures.push_back("a file error is pending at the end");
  if (pending) {
    // A pending file error silences the console: no exit text.
    if (!machine.ConsoleText().empty()) {
      result.failures.push_back("a file error is pending, yet the console shows:\n" +
                                machine.ConsoleText());
    }
  } else if (machine.ConsoleText().find(heap_line) == std::string::npos) {
    result.failures.push_back("the exit text lacks \"" + heap_line + "\"; the console holds:\n" +
                              machine.ConsoleText());
  }
  return result;
}

std::string DescribeVisits(const Figures& figures) {
  std::string text;
  for (const auto& [screen, count] : figures.visits) {
    if (!text.empty()) text += ", ";
    text += screen + " " + std::to_string(count);
  }
  return text;
}

}  // namespace soak

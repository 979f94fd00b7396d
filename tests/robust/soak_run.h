// One soak: the magazine on an issue from start to Esc, driven by the seeded agent for the given
// virtual time, with the figures and every fault found on the way and at the end.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "soak_agent.h"

namespace soak {

struct Result {
  Figures figures;
  uint64_t virtual_ms = 0;
  double wall_seconds = 0;
  int exit_code = 0;
  // The agent's faults and those of the end: the exit code, the exit text and its heap figure.
  std::vector<std::string> failures;
};

// On a whole issue no file error may arise, and the exit text shows the whole heap free; on a
// damaged one the file errors silence the console, and the exit text must not appear.
Result Run(const std::filesystem::path& issue, uint32_t seed, double virtual_seconds,
           bool whole_issue = true);

// "menu 120, submenu 30, ..." for messages and reports.
std::string DescribeVisits(const Figures& figures);

}  // namespace soak

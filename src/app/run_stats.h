// The --stats line: wall time, processor time, frames shown, mean retrace period.
#pragma once
#include <chrono>

#include "machine/machine_stats.h"

namespace app {

class RunStats {
 public:
  RunStats();
  // Writes the figures since construction as one line on standard error.
  void Print(const machine::MachineStats& machine) const;

 private:
  std::chrono::steady_clock::time_point wall_start_;
  double processor_start_;  // seconds
};

}  // namespace app

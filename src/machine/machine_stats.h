// Figures about a run, for --stats.
#pragma once
#include <cstdint>

namespace machine {

struct MachineStats {
  uint64_t machine_ms = 0;  // machine time since power-on
  uint64_t frames = 0;      // vertical retraces the display has begun
  double mean_retrace_period_ms = 0;
};

MachineStats CollectMachineStats();

}  // namespace machine

#include "app/run_stats.h"

#include <cstdio>

#include "machine/machine_stats.h"

namespace app {

RunStats::RunStats()
    : wall_start_(std::chrono::steady_clock::now()), processor_start_(std::clock()) {}

void RunStats::Print(const machine::MachineStats& machine) const {
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start_).count();
  const double processor = static_cast<double>(std::clock() - processor_start_) / CLOCKS_PER_SEC;
  std::fprintf(stderr,
               "zorbant: wall time %.3f s, processor time %.3f s, %llu frames shown, mean "
               "retrace period %.3f ms\n",
               wall, processor, static_cast<unsigned long long>(machine.frames),
               machine.mean_retrace_period_ms);
}

}  // namespace app

/*
 * Measures a run as the difference between two readings, so a RunStats has to be built before the
 * work and printed after it. Wall time comes from the steady clock, which a change of the system's
 * time does not disturb.
 */
#include "app/run_stats.h"

#include <cstdio>
#include <ctime>

#include "machine/machine_stats.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace app {

namespace {

// The processor time the process has used, in seconds. On Windows clock() counts wall time.
double ProcessorSeconds() {
#ifdef _WIN32
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  auto seconds = [](const FILETIME& time) {
    // A FILETIME counts units of 100 ns in two 32-bit halves. The high half is widened before the
    // shift, or its bits would be lost. A low half of 25000000 with a high half of 0 gives 2.5
    // seconds.
    return static_cast<double>(static_cast<uint64_t>(time.dwHighDateTime) << 32 |
                               time.dwLowDateTime) /
           1e7;
  };
  return seconds(kernel) + seconds(user);
#else
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
#endif
}

}  // namespace

RunStats::RunStats()
    : wall_start_(std::chrono::steady_clock::now()), processor_start_(ProcessorSeconds()) {}

void RunStats::Print(const machine::MachineStats& machine) const {
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start_).count();
  const double processor = ProcessorSeconds() - processor_start_;
  std::fprintf(stderr,
               "zorbant: wall time %.3f s, processor time %.3f s, %llu frames shown, mean "
               "retrace period %.3f ms\n",
               wall, processor, static_cast<unsigned long long>(machine.frames),
               machine.mean_retrace_period_ms);
}

}  // namespace app

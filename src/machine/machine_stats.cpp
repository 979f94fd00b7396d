/*
 * Reads the backend's clock once and derives every figure from that instant, so time, frames and
 * mean period agree.
 */
#include "machine/machine_stats.h"

#include "machine/backend.h"
#include "machine/vga_state.h"

namespace machine {

MachineStats CollectMachineStats() {
  const uint64_t now = CurrentBackend().NowNs();
  MachineStats stats;
  stats.machine_ms = now / 1'000'000;
  stats.frames = vga::FramesShown(now);
  stats.mean_retrace_period_ms = vga::MeanFramePeriodNs(now) / 1e6;
  return stats;
}

}  // namespace machine

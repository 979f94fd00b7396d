/*
 * Moves machine time forward only, to the host's time or no further than the next edge, and
 * carries lateness noted by EndWait into the next BeginWait.
 */
#include "backends/common/machine_clock.h"

#include <algorithm>

namespace backends {

void MachineClock::Arrive(uint64_t host_ns) {
  now_ns_ = std::max(now_ns_, host_ns);
}

void MachineClock::ArriveEdgeByEdge(uint64_t host_ns, uint64_t next_edge_ns) {
  if (host_ns > now_ns_ + kMaxReplayNs) {
    now_ns_ = host_ns;
    return;
  }
  now_ns_ = std::max(now_ns_, std::min(host_ns, next_edge_ns));
}

void MachineClock::SettleAfterWork(uint64_t host_ns, uint64_t next_edge_ns) {
  now_ns_ = std::max(now_ns_, std::min(host_ns, next_edge_ns));
}

uint64_t MachineClock::BeginWait(uint64_t length_ns) {
  // With 3 ms owed, a 2 ms wait ends at once and 1 ms stays owed for the next.
  const uint64_t credit = std::min(late_ns_, length_ns);
  late_ns_ -= credit;
  return now_ns_ + length_ns - credit;
}

void MachineClock::EndWait(uint64_t host_ns, uint64_t deadline_ns) {
  if (host_ns > deadline_ns) late_ns_ = std::min(late_ns_ + (host_ns - deadline_ns), kMaxCarriedNs);
  now_ns_ = std::max(now_ns_, host_ns);
}

}  // namespace backends

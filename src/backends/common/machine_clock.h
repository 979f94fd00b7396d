// The machine's time in a window (SDL or Win32) or a browser page: the host's steady clock (the
// page's performance.now), with two corrections that keep what the program sees exact although
// the host cannot sleep to the microsecond (a browser wakes a page no sooner than about 4 ms
// after it asked).
//
// A retrace lasts two scan lines (64 us). When the backend's own work (a wait for the next edge,
// handling events, presenting) runs past a whole retrace, the polling program would never see
// it; so the time it sees after such work stops at the first retrace edge it would have met,
// and catches up with the host clock at its next poll.
//
// A wait that wakes late lends its lateness to the next wait, which ends that much earlier: a
// run of waits keeps its total length (434 waits of 2 ms take 868 ms, plus the program's work
// between them) however late each single wake-up is.
#pragma once
#include <cstdint>

namespace backends {

class MachineClock {
 public:
  // Lateness is not carried beyond this: after a long stall the following waits are not cut.
  static constexpr uint64_t kMaxCarriedNs = 20'000'000;

  uint64_t NowNs() const { return now_ns_; }

  // The program comes back to the machine at this host time (the program ran until then).
  void Arrive(uint64_t host_ns);
  // As Arrive, for a program that watches the retrace after a sleep that may have let several
  // edges pass (a browser wakes with its frames, 60 a second, and the retrace comes 70 times):
  // machine time goes no further than next_edge_ns, the first edge after NowNs(), so that the
  // program still sees every retrace begin and end, one poll after the other. After a stall of
  // more than kMaxReplayNs (a page out of sight) it is back on the host's time at once.
  static constexpr uint64_t kMaxReplayNs = 100'000'000;
  void ArriveEdgeByEdge(uint64_t host_ns, uint64_t next_edge_ns);
  // The backend's work for a poll ended at this host time; next_edge_ns is the first vertical
  // retrace edge after the machine time at arrival.
  void SettleAfterWork(uint64_t host_ns, uint64_t next_edge_ns);

  // A wait of this length begins now (after Arrive): the host time at which it ends.
  uint64_t BeginWait(uint64_t length_ns);
  // The wait that should have ended at deadline_ns ended at host_ns (at or after it).
  void EndWait(uint64_t host_ns, uint64_t deadline_ns);

  uint64_t CarriedLatenessNs() const { return late_ns_; }

 private:
  uint64_t now_ns_ = 0;
  uint64_t late_ns_ = 0;
};

}  // namespace backends

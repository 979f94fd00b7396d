// The machine's time in a browser: the page's high-resolution clock, with two corrections that
// keep what the program sees exact although a browser wakes a sleeping page late (timers are
// clamped to about 4 ms once they nest).
//
// Waits are kept by deadlines, not by counting sleeps: a wait ends at its deadline, and the next
// wait's deadline starts from there when the program only worked in between and has not fallen
// behind. A run of 434 waits of 2 ms then takes 868 ms however late each wake-up is.
//
// A vertical retrace lasts two scan lines (64 us). When the host clock has run past a retrace
// since the program last looked (a late wake-up, a present), machine time stops at the first
// retrace edge the program would have met, and catches up at its next polls.
#pragma once
#include <cstdint>

namespace web {

class WebClock {
 public:
  // A wait whose predecessor's deadline lies further back than this starts afresh from the host
  // clock (the page was throttled in the background, or the program did long work).
  static constexpr uint64_t kMaxBehindNs = 20'000'000;

  uint64_t NowNs() const { return now_ns_; }

  // The program polls at host time host_ns; next_edge_ns is the first vertical retrace edge after
  // NowNs(). Machine time moves up to the host clock, but not past that edge.
  void Poll(uint64_t host_ns, uint64_t next_edge_ns);

  // The host time at which a wait of length_ns that the program begins at host_ns ends.
  uint64_t Deadline(uint64_t length_ns, uint64_t host_ns) const;
  // The wait has ended: machine time is its deadline.
  void EndWait(uint64_t deadline_ns);

 private:
  uint64_t now_ns_ = 0;
};

}  // namespace web

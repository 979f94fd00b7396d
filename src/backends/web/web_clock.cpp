#include "backends/web/web_clock.h"

#include <algorithm>

namespace web {

void WebClock::Poll(uint64_t host_ns, uint64_t next_edge_ns) {
  now_ns_ = std::max(now_ns_, std::min(host_ns, next_edge_ns));
}

uint64_t WebClock::Deadline(uint64_t length_ns, uint64_t host_ns) const {
  // Machine time is the last wait's deadline when the program only worked since then, and has
  // moved on when it polled; either way the wait starts there, unless the host is too far ahead
  // to catch up.
  const uint64_t start = host_ns > now_ns_ + kMaxBehindNs ? host_ns : now_ns_;
  return start + length_ns;
}

void WebClock::EndWait(uint64_t deadline_ns) {
  now_ns_ = std::max(now_ns_, deadline_ns);
}

}  // namespace web

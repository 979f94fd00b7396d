// The moments a sleeping backend wakes for: the next retrace edge a polling program can
// see, and the end of the next vertical retrace (after which a frame may be presented).
#pragma once
#include <cstdint>

#include "machine/retrace.h"

namespace backends {

// The next start or end of a vertical retrace after after_ns. The end of vertical blanking
// changes only bit 0, which horizontal blanking flips every scan line anyway: a program can learn
// nothing from waking for it.
inline uint64_t NextRetraceEdgeNs(uint64_t after_ns) {
  const bool in_retrace = machine::retrace::InVerticalRetrace(after_ns);
  uint64_t edge = machine::retrace::NextVerticalEdgeNs(after_ns);
  if (machine::retrace::InVerticalRetrace(edge) == in_retrace)
    edge = machine::retrace::NextVerticalEdgeNs(edge);
  return edge;
}

// The end of the next vertical retrace after after_ns.
inline uint64_t NextRetraceEndNs(uint64_t after_ns) {
  uint64_t edge = after_ns;
  for (int i = 0; i < 3; ++i) {
    edge = machine::retrace::NextVerticalEdgeNs(edge);
    if (!machine::retrace::InVerticalRetrace(edge) && machine::retrace::InVerticalRetrace(edge - 1))
      break;
  }
  return edge;
}

}  // namespace backends

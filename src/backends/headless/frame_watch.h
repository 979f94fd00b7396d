// Which frames the display shows: at every frame start the screen is looked at, and a frame
// that differs from the one shown before is handed on with the machine time it began. This is
// what the golden tours hash and what an animation is made of.
#pragma once
#include <cstdint>
#include <functional>

#include "machine/display.h"

namespace headless {

// The image is the display as shown from start_ns on; it stays valid during the call only.
using FrameObserver = std::function<void(uint64_t start_ns, const machine::DisplayImage& image)>;

class FrameWatch {
 public:
  // Forgets the screen shown last: the next frame start is always handed on.
  void Reset();
  // Time has moved on to now_ns: hands on the first frame begun since the last call, when it
  // differs from the last one handed on (later frames of the same stretch show the same).
  void Watch(uint64_t now_ns, const FrameObserver& observer);
  // The run ends at now_ns: what the screen holds now counts as shown at the next frame start
  // (a window shows the last picture before it closes).
  void Flush(uint64_t now_ns, const FrameObserver& observer);

 private:
  void Look(uint64_t start_ns, const FrameObserver& observer);

  bool known_ = false;  // a frame start has been looked at since Reset
  uint64_t mode_set_ns_ = 0;
  uint64_t frames_begun_ = 0;
  uint64_t change_count_ = 0;
  bool shown_valid_ = false;
  machine::DisplayImage shown_, scratch_;
};

}  // namespace headless

/*
 * Derives steering from successive observations; a toggle overrides it until steering next
 * changes.
 */
#include "backends/window/pointer_hold.h"

namespace window {

void PointerHold::Observe(uint64_t now_ns, uint64_t positions_set, bool pointer_hidden) {
  if (!counted_) {
    counted_ = true;
    // The first observation is only a baseline, so positions set earlier do not count.
    last_count_ = positions_set;
  }
  if (positions_set != last_count_) {
    last_count_ = positions_set;
    last_set_ns_ = now_ns;
    if (recent_ == kSetsToSteer) {
      // The oldest time drops out, leaving the latest three.
      for (int i = 1; i < kSetsToSteer; ++i) recent_ns_[i - 1] = recent_ns_[i];
      --recent_;
    }
    recent_ns_[recent_++] = now_ns;
  }
  bool steering = steering_;
  if (!pointer_hidden) {
    steering = false;
  } else if (!steering_) {
    steering = recent_ == kSetsToSteer && now_ns - recent_ns_[0] <= kSteerWindowNs;
  } else if (now_ns - last_set_ns_ >= kLetGoNs) {
    steering = false;
  }
  if (steering != steering_) {
    steering_ = steering;
    choice_ = Choice::kNone;
    // Steering again takes three new sets.
    recent_ = 0;
  }
}

void PointerHold::Toggle() {
  choice_ = Held() ? Choice::kRelease : Choice::kHold;
}

}  // namespace window

/*
 * Works out repeats from the time since the press, so late or irregular polling loses none.
 */
#include "backends/common/typematic.h"

namespace backends {

void Typematic::Press(uint32_t key, uint64_t now_ns, bool repeats) {
  held_ = repeats;
  key_ = key;
  pressed_ns_ = now_ns;
  given_ = 0;
}

void Typematic::Release(uint32_t key) {
  if (held_ && key == key_) held_ = false;
}

void Typematic::ReleaseAll() {
  held_ = false;
}

int Typematic::TakeRepeats(uint64_t now_ns) {
  if (!held_ || now_ns < pressed_ns_ + kDelayNs) return 0;
  // At 600 ms after the press, 100 ms past the delay hold one full period; with the first repeat,
  // 2 are due.
  const uint64_t due = (now_ns - pressed_ns_ - kDelayNs) / kPeriodNs + 1;
  const uint64_t fresh = due - given_;
  given_ = due;
  return static_cast<int>(fresh);
}

uint64_t Typematic::NextRepeatNs() const {
  if (!held_) return kNever;
  return pressed_ns_ + kDelayNs + given_ * kPeriodNs;
}

}  // namespace backends

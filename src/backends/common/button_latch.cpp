/*
 * Queues pointer moves and button states and lets them through in order, at most one button state
 * a poll. Moves pass freely until a button state that may not be given yet blocks the queue; what
 * follows it waits for a later Deliver.
 */
#include "backends/common/button_latch.h"

namespace backends {

void ButtonLatch::Move(DriverPoint point) {
  if (!pending_.empty() && pending_.back().is_move) {
    pending_.back().point = point;  // only where the pointer ended up matters
    return;
  }
  pending_.push_back({true, point, 0});
  if (pending_.size() > kMaxPending) pending_.pop_front();
}

void ButtonLatch::SetButtons(uint16_t buttons) {
  if (buttons == latest_buttons_) return;
  latest_buttons_ = buttons;
  pending_.push_back({false, {}, buttons});
  if (pending_.size() > kMaxPending) pending_.pop_front();
}

void ButtonLatch::Deliver(uint64_t now_ns, bool mouse_read,
                          const std::function<void(DriverPoint)>& move_to,
                          const std::function<void(uint16_t)>& set_buttons) {
  // Taken before this read is counted: the read has yet to happen, so the fifth one still sees the
  // old state.
  const bool may_change = reads_ >= kMinReads && now_ns >= held_until_ns_;
  if (mouse_read && reads_ < kMinReads) ++reads_;  // this read sees the state given before
  while (!pending_.empty()) {
    const Change change = pending_.front();
    if (change.is_move) {
      pending_.pop_front();
      move_to(change.point);
      continue;
    }
    // Can only happen after a full queue dropped the change between the two.
    if (change.buttons == delivered_buttons_) {
      pending_.pop_front();
      continue;
    }
    if (!may_change) return;
    pending_.pop_front();
    delivered_buttons_ = change.buttons;
    set_buttons(change.buttons);
    reads_ = mouse_read ? 1 : 0;
    held_until_ns_ = now_ns + kMinHoldNs;
    return;
  }
}

void ButtonLatch::Reset() {
  *this = ButtonLatch{};
}

}  // namespace backends

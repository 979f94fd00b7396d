// The host's pointer moves and button changes on their way to the mouse driver. The program
// reads the buttons once or twice a pass and acts on what it reads; a tap or a quick click
// presses and releases between two passes. So every button state stays with the driver until
// enough mouse reads have seen it (a read for the position alone reads the buttons too, and
// the menus read the position four times before they look at the buttons) and for at least as
// long as a quick click holds a button, before the next one is given. Moves keep their order with the buttons (a tap lands where it touched), and
// go on while a button state is held (a drag).
#pragma once
#include <cstdint>
#include <deque>
#include <functional>

#include "backends/common/driver_point.h"

namespace backends {

class ButtonLatch {
 public:
  // More waiting than this and the oldest changes are merged: a program that never reads the
  // mouse does not make the queue grow.
  static constexpr size_t kMaxPending = 32;
  // The shortest time a button state stays, in machine time: the length of a quick click.
  static constexpr uint64_t kMinHoldNs = 40'000'000;
  // The reads that must have seen a button state before the next is given.
  static constexpr int kMinReads = 5;

  void Move(DriverPoint point);
  void SetButtons(uint16_t buttons);

  // The program polls at machine time now_ns (mouse_read: it is about to read the driver's
  // state). Hands the moves and at most one button state that may reach the driver now to the
  // two sinks.
  void Deliver(uint64_t now_ns, bool mouse_read, const std::function<void(DriverPoint)>& move_to,
               const std::function<void(uint16_t)>& set_buttons);

  // Back to no buttons down and nothing waiting, as at the driver's power-on.
  void Reset();

 private:
  struct Change {
    bool is_move;
    DriverPoint point;
    uint16_t buttons;
  };
  std::deque<Change> pending_;
  uint16_t delivered_buttons_ = 0;
  uint16_t latest_buttons_ = 0;  // the last state queued or delivered
  int reads_ = kMinReads;        // the mouse reads that have seen the delivered button state
  uint64_t held_until_ns_ = 0;   // and the time before which it stays in any case
};

}  // namespace backends

// Whether the window holds the host's mouse (keeps the pointer inside, relative motion).
//
// A program that steers the driver's pointer itself while hiding it (a paddle game puts the
// driver back where the paddle is every frame, function 4) reads the mouse as a relative
// device: when the host's pointer leaves the window the paddle stops. The rule, from what the
// machine sees: the window holds the mouse while the driver's pointer is hidden and the program
// has set the driver's position at least kSetsToSteer times within kSteerWindowNs; it lets go
// when no position has been set for kLetGoNs, or the driver's pointer is shown. Ctrl+F10 takes
// or releases the mouse at any time; that choice stands until the program starts or stops
// steering.
#pragma once
#include <cstdint>

namespace window {

class PointerHold {
 public:
  static constexpr int kSetsToSteer = 3;
  static constexpr uint64_t kSteerWindowNs = 250'000'000;
  static constexpr uint64_t kLetGoNs = 500'000'000;

  // The machine as a poll finds it at machine time now_ns: the driver's count of positions the
  // program set, and whether its pointer is hidden.
  void Observe(uint64_t now_ns, uint64_t positions_set, bool pointer_hidden);
  // Ctrl+F10.
  void Toggle();

  bool Steering() const { return steering_; }
  bool Held() const { return choice_ == Choice::kNone ? steering_ : choice_ == Choice::kHold; }

 private:
  enum class Choice { kNone, kHold, kRelease };
  bool steering_ = false;
  Choice choice_ = Choice::kNone;
  bool counted_ = false;
  uint64_t last_count_ = 0;
  uint64_t last_set_ns_ = 0;
  uint64_t recent_ns_[kSetsToSteer] = {};  // when the last sets were seen, oldest first
  int recent_ = 0;
};

}  // namespace window

// When a polling program is only waiting: every backend lets time pass (or sleeps) once this
// many polls in a row found no input and nothing the program did to the machine.
#pragma once
#include <cstdint>

#include "machine/activity.h"

namespace backends {

class IdlePolls {
 public:
  static constexpr int kPollsBeforeIdle = 8;

  // Called at every poll: true on the poll that completes a run of idle ones (the count then
  // starts again), false while input arrives or the program keeps changing the machine.
  bool Idle(bool input_arrived) {
    const uint64_t activity = machine::ActivityCount();
    if (input_arrived || activity != last_activity_) {
      last_activity_ = activity;
      count_ = 0;
      return false;
    }
    if (++count_ < kPollsBeforeIdle) return false;
    count_ = 0;
    return true;
  }
  // A wait ended, or the backend itself acted on the machine: the run starts again from now.
  void Restart() {
    last_activity_ = machine::ActivityCount();
    count_ = 0;
  }
  // Only the count starts again (the program did nothing the backend should take as seen).
  void RestartCount() { count_ = 0; }

 private:
  uint64_t last_activity_ = machine::ActivityCount();
  int count_ = 0;
};

}  // namespace backends

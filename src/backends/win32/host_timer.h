// The host's time and quiet sleeping on Windows: nanoseconds on QueryPerformanceCounter, and
// sleeps to a deadline on a waitable timer (a high-resolution one where Windows has it, else
// with the system timer at 1 ms) that a window message ends early.
#pragma once
#include <windows.h>

#include <cstdint>

namespace win32 {

class HostTimer {
 public:
  HostTimer();
  ~HostTimer();
  HostTimer(const HostTimer&) = delete;
  HostTimer& operator=(const HostTimer&) = delete;

  // Nanoseconds since the timer was made.
  uint64_t NowNs() const;
  // Sleeps until NowNs() reaches deadline_ns or a message for this thread's windows arrives;
  // true when a message ended the sleep.
  bool SleepUntil(uint64_t deadline_ns);

 private:
  LARGE_INTEGER frequency_{}, start_{};
  HANDLE timer_ = nullptr;
  bool fine_period_ = false;  // timeBeginPeriod(1) is in force
};

}  // namespace win32

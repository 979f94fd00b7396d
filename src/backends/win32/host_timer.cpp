#include "backends/win32/host_timer.h"

#include <mmsystem.h>

namespace win32 {

namespace {
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x00000002;
#endif
}  // namespace

HostTimer::HostTimer() {
  QueryPerformanceFrequency(&frequency_);
  QueryPerformanceCounter(&start_);
  timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                  TIMER_ALL_ACCESS);
  if (!timer_) {
    // Before Windows 10 1803 there is no high-resolution timer: the system timer's period
    // decides how late a wait ends, so it runs at 1 ms while the window is open.
    timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    fine_period_ = timeBeginPeriod(1) == TIMERR_NOERROR;
  }
}

HostTimer::~HostTimer() {
  if (timer_) CloseHandle(timer_);
  if (fine_period_) timeEndPeriod(1);
}

uint64_t HostTimer::NowNs() const {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const uint64_t ticks = static_cast<uint64_t>(now.QuadPart - start_.QuadPart);
  const uint64_t frequency = static_cast<uint64_t>(frequency_.QuadPart);
  return ticks / frequency * 1'000'000'000 + ticks % frequency * 1'000'000'000 / frequency;
}

bool HostTimer::SleepUntil(uint64_t deadline_ns) {
  const uint64_t now = NowNs();
  if (now >= deadline_ns) return false;
  // Relative due times count in 100 ns steps, negative.
  LARGE_INTEGER due;
  due.QuadPart = -static_cast<LONGLONG>((deadline_ns - now + 99) / 100);
  if (!timer_ || !SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)) {
    const DWORD ms = static_cast<DWORD>((deadline_ns - now) / 1'000'000);
    return MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
           WAIT_OBJECT_0;
  }
  const DWORD woke =
      MsgWaitForMultipleObjectsEx(1, &timer_, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (woke == WAIT_OBJECT_0 + 1) {
    CancelWaitableTimer(timer_);
    return true;
  }
  return false;
}

}  // namespace win32

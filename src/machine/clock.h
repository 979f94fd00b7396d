// Time as the magazine sees it: millisecond waits, the BIOS real-time clock, a random generator.
#pragma once
#include <cstdint>

namespace machine {

// Waits the given number of milliseconds.
void Delay(uint16_t milliseconds);

// The BIOS real-time clock (int 1Ah, AH = 2): hours, minutes and seconds in packed decimal.
struct RealTimeClock {
  uint8_t hours, minutes, seconds;
};
RealTimeClock ReadRealTimeClock();

// Seeds the random generator from the time of day.
void Randomize();
// An integer from 0 to n - 1, all equally likely; 0 when n is 0.
uint16_t Random(uint16_t n);

}  // namespace machine

// Waits, the real-time clock and the random generator.
#include "machine/clock.h"

#include "machine/backend.h"
#include "machine/random_state.h"

namespace machine {

namespace {

uint8_t PackedDecimal(uint8_t value) {
  return static_cast<uint8_t>((value / 10) << 4 | (value % 10));
}

// PCG32 (permuted congruential generator): small, fast and statistically sound.
struct Generator {
  uint64_t state = 0;
  uint32_t Next() {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto xorshifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
    auto rotation = static_cast<uint32_t>(old >> 59);
    return (xorshifted >> rotation) | (xorshifted << ((32 - rotation) & 31));
  }
  void Seed(uint32_t seed) {
    state = 0;
    Next();
    state += seed;
    Next();
  }
};

Generator& TheGenerator() {
  static Generator generator = [] {
    Generator fresh;
    fresh.Seed(0);
    return fresh;
  }();
  return generator;
}

}  // namespace

namespace random {
void Seed(uint32_t seed) {
  TheGenerator().Seed(seed);
}
}  // namespace random

void Delay(uint16_t milliseconds) {
  CurrentBackend().Delay(milliseconds);
}

RealTimeClock ReadRealTimeClock() {
  TimeOfDay now = CurrentBackend().Clock();
  return {PackedDecimal(now.hours), PackedDecimal(now.minutes), PackedDecimal(now.seconds)};
}

// The seed is the time of day as DOS returns it in CX:DX: hours, minutes, seconds, hundredths.
void Randomize() {
  TimeOfDay now = CurrentBackend().SeedClock();
  random::Seed(static_cast<uint32_t>(now.hours) << 24 | static_cast<uint32_t>(now.minutes) << 16 |
               static_cast<uint32_t>(now.seconds) << 8 | now.hundredths);
}

uint16_t Random(uint16_t n) {
  if (n == 0) return 0;
  // Draws above the last whole multiple of n are thrown back, so every result is equally likely.
  const uint32_t limit = UINT32_MAX - UINT32_MAX % n;
  uint32_t draw;
  do {
    draw = TheGenerator().Next();
  } while (draw >= limit);
  return static_cast<uint16_t>(draw % n);
}

}  // namespace machine

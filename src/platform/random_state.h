// The random generator's seed, for the machine's reset.
#pragma once
#include <cstdint>

namespace platform::random {

void Seed(uint32_t seed);

}  // namespace platform::random

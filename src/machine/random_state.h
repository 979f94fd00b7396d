// The random generator's seed, for the machine's reset.
#pragma once
#include <cstdint>

namespace machine::random {

void Seed(uint32_t seed);

}  // namespace machine::random

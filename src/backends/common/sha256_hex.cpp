// Digests as text, whichever SHA-256 made them.
#include <cstdio>

#include "backends/common/sha256.h"

namespace backends {

std::string Hex(std::span<const uint8_t> digest) {
  std::string hex;
  for (uint8_t byte : digest) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

}  // namespace backends

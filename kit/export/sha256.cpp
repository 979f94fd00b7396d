/*
 * Hashes the bytes with nettle in a single update and spells the digest as hexadecimal text.
 */
#include "kit/export/sha256.h"

#include <nettle/sha2.h>

namespace kit::exporter {

std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), bytes.data());
  std::array<uint8_t, 32> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  return digest;
}

std::string Sha256Hex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t byte : Sha256(bytes)) {
    // High four bits first: 0x3f adds '3', then 'f'.
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

}  // namespace kit::exporter

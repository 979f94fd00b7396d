// SHA-256 (from nettle), for the checksums an export records of every source file it read.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace kit::exporter {

std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes);
// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::span<const uint8_t> bytes);

}  // namespace kit::exporter

#include "backends/headless/frame_log.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <bcrypt.h>
#else
#include <nettle/sha2.h>
#endif

#include <array>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <stdexcept>

namespace headless {

namespace {

// The SHA-256 of the parts one after another: nettle on the desktop, Windows' own CNG in the
// Windows build (Debian has no nettle for MinGW).
std::array<uint8_t, 32> Sha256(std::initializer_list<std::span<const uint8_t>> parts) {
  std::array<uint8_t, 32> digest{};
#ifdef _WIN32
  static const BCRYPT_ALG_HANDLE algorithm = [] {
    BCRYPT_ALG_HANDLE opened = nullptr;
    if (!BCRYPT_SUCCESS(
            BCryptOpenAlgorithmProvider(&opened, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
      throw std::runtime_error("Windows offers no SHA-256 (bcrypt)");
    }
    return opened;
  }();
  BCRYPT_HASH_HANDLE hash = nullptr;
  if (!BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0))) {
    throw std::runtime_error("Windows offers no SHA-256 (bcrypt)");
  }
  for (std::span<const uint8_t> part : parts) {
    BCryptHashData(hash, const_cast<PUCHAR>(part.data()), static_cast<ULONG>(part.size()), 0);
  }
  BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0);
  BCryptDestroyHash(hash);
#else
  sha256_ctx context;
  sha256_init(&context);
  for (std::span<const uint8_t> part : parts) sha256_update(&context, part.size(), part.data());
  sha256_digest(&context, digest.size(), digest.data());
#endif
  return digest;
}

}  // namespace

std::string FrameHash(const machine::DisplayImage& image) {
  const uint8_t size[4] = {
      static_cast<uint8_t>(image.width >> 8), static_cast<uint8_t>(image.width),
      static_cast<uint8_t>(image.height >> 8), static_cast<uint8_t>(image.height)};
  const std::array<uint8_t, 32> digest = Sha256({size, image.pixels, image.dac});
  std::string hex;
  for (int i = 0; i < 8; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

std::string FormatFrameLine(const FrameLine& line) {
  char text[96];
  std::snprintf(text, sizeof text, "%llu %llu.%06llu %s",
                static_cast<unsigned long long>(line.number),
                static_cast<unsigned long long>(line.start_us / 1'000'000),
                static_cast<unsigned long long>(line.start_us % 1'000'000), line.hash.c_str());
  return text;
}

std::optional<FrameLine> ParseFrameLine(std::string_view text) {
  FrameLine line;
  const char* p = text.data();
  const char* end = text.data() + text.size();
  auto number = [&](uint64_t& value) {
    auto [next, error] = std::from_chars(p, end, value);
    if (error != std::errc()) return false;
    p = next;
    return true;
  };
  uint64_t seconds = 0, micros = 0;
  if (!number(line.number) || p == end || *p++ != ' ') return std::nullopt;
  const char* fraction = nullptr;
  if (!number(seconds) || p == end || *p++ != '.') return std::nullopt;
  fraction = p;
  if (!number(micros) || p - fraction != 6 || p == end || *p++ != ' ') return std::nullopt;
  line.start_us = seconds * 1'000'000 + micros;
  line.hash.assign(p, end);
  if (line.hash.size() != 16) return std::nullopt;
  return line;
}

}  // namespace headless

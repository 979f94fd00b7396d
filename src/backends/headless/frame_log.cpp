#include "backends/headless/frame_log.h"

#include <nettle/sha2.h>

#include <charconv>
#include <cstdio>

namespace headless {

std::string FrameHash(const machine::DisplayImage& image) {
  sha256_ctx context;
  sha256_init(&context);
  const uint8_t size[4] = {
      static_cast<uint8_t>(image.width >> 8), static_cast<uint8_t>(image.width),
      static_cast<uint8_t>(image.height >> 8), static_cast<uint8_t>(image.height)};
  sha256_update(&context, sizeof size, size);
  sha256_update(&context, image.pixels.size(), image.pixels.data());
  sha256_update(&context, image.dac.size(), image.dac.data());
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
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

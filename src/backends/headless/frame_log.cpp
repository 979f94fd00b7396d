/*
 * Hashes a displayed image and converts log lines to and from text. FormatFrameLine and
 * ParseFrameLine must agree on the layout, or logs already written can no longer be read.
 */
#include "backends/headless/frame_log.h"

#include "backends/common/sha256.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <span>

namespace headless {

namespace {

std::array<uint8_t, 32> Sha256(std::initializer_list<std::span<const uint8_t>> parts) {
  backends::Sha256 sha;
  for (std::span<const uint8_t> part : parts) sha.Update(part);
  return sha.Digest();
}

}  // namespace

std::string FrameHash(const machine::DisplayImage& image) {
  // High byte first: a width of 640 is hashed as 0x02, 0x80. Hashing the size tells apart images
  // with the same pixels in another shape.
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
  // The fraction is padded to six digits: 1,000,005 microseconds become "1.000005".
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
  // Moves p past the digits only on success, so the checks below continue where the number ended.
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
  // Exactly six digits are required, since the fraction is read as a whole number: "0.5" would
  // otherwise mean 5 microseconds.
  if (!number(micros) || p - fraction != 6 || p == end || *p++ != ' ') return std::nullopt;
  line.start_us = seconds * 1'000'000 + micros;
  line.hash.assign(p, end);
  // Only the hash's length is checked, not its digits.
  if (line.hash.size() != 16) return std::nullopt;
  return line;
}

}  // namespace headless

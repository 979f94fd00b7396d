// The scramble of article text bytes, shared by the reader and the toolkit that writes articles.
#pragma once
#include <cstdint>

// A text byte p is stored as (K - p) mod 256; the transform is its own inverse.
constexpr uint8_t kArticleScrambleKey = 0xD7;

constexpr uint8_t ScrambleArticleByte(uint8_t byte) {
  return static_cast<uint8_t>(kArticleScrambleKey - byte);
}

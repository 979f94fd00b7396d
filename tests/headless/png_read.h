// Reading back the PNG files the headless backend writes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct IndexedPng {
  int width = 0, height = 0, bit_depth = 0, colour_type = -1, palette_size = 0;
  std::vector<std::array<uint8_t, 3>> palette;
  std::vector<uint8_t> pixels;  // one palette index per pixel
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Empty (width 0) when the bytes are not a PNG that libpng reads.
IndexedPng ReadIndexedPng(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFileBytes(const std::string& path);

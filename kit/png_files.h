// PNG files as the toolkit uses them: any PNG read either as indices with a palette or as
// RGBA, and indexed PNGs written.
#pragma once
#include <string>
#include <vector>

#include "kit/formats.h"

namespace kit {

struct PngImage {
  int width = 0, height = 0;
  bool indexed = false;
  std::vector<uint8_t> pixels;       // indexed: width x height indices
  std::vector<uint8_t> palette_rgb;  // indexed: 3 bytes per entry
  std::vector<uint8_t> rgba;         // not indexed: 4 bytes per pixel
};

bool DecodePng(std::span<const uint8_t> bytes, PngImage& image, std::string& error);
bool ReadPng(const std::string& path, PngImage& image, std::string& error);
bool EncodeIndexedPng(const IndexedImage& image, Bytes& out, std::string& error);

}  // namespace kit

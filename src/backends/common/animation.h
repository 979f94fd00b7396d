// Moving pictures of a run: every frame the display showed, at its time, as an animated GIF
// (giflib) or WebP (libwebp), in the exact colours of the DAC. The animation has the size of its
// first frame; a frame of another mode is scaled to it, pixel by pixel.
//
// GIF counts time in hundredths of a second, and browsers hold a frame of less than two for a
// tenth: each frame is held from its start rounded to 20 ms to the next one's, so that the
// total stays right (frames that fall into the same 20 ms show as the last of them). WebP
// counts milliseconds and is written lossless.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "machine/display.h"

namespace backends {

class AnimationWriter {
 public:
  // Which format by the file's extension: .gif or .webp; anything else is a mistake.
  static bool KnownFormat(const std::filesystem::path& path);

  AnimationWriter();
  ~AnimationWriter();
  AnimationWriter(const AnimationWriter&) = delete;
  AnimationWriter& operator=(const AnimationWriter&) = delete;

  // Starts the file; on failure, error says why.
  bool Open(const std::filesystem::path& path, std::string& error);
  bool IsOpen() const;
  // A frame shown from start_ns (machine time, never going back) on.
  void Add(uint64_t start_ns, const machine::DisplayImage& image);
  // The last frame is shown until end_ns; writes the file out. False when writing failed.
  bool Finish(uint64_t end_ns, std::string& error);

  class Format;

 private:
  std::unique_ptr<Format> format_;
  std::filesystem::path path_;
};

}  // namespace backends

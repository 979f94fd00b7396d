/*
 * Clips pixels and runs to the 64000 image bytes, then directs them to a heap image or, when image
 * is null, to video memory. Only the linear offset is checked, so a run past the right edge
 * continues on the next row.
 */
#include "shell/draw_target.h"

#include <algorithm>
#include <cstring>

#include "machine/vga.h"
#include "screen/screen_services.h"

void DrawTarget::Put(int32_t offset, uint8_t colour) const {
  if (offset < 0 || offset >= static_cast<int32_t>(kScreenPixels)) return;
  if (image != nullptr) {
    image[offset] = colour;
  } else {
    machine::PokeVideo(static_cast<uint32_t>(offset), colour);
  }
}

void DrawTarget::PutRun(int32_t offset, const uint8_t* pixels, int32_t count) const {
  // For offset -3 and count 10, begin is 0 and end is 7, so pixels[3] to pixels[9] land in bytes 0
  // to 6.
  const int32_t begin = std::max<int32_t>(offset, 0);
  const int32_t end = std::min<int32_t>(offset + count, static_cast<int32_t>(kScreenPixels));
  // Also catches a zero or negative count, before the length is cast to an unsigned type.
  if (begin >= end) return;
  if (image != nullptr) {
    std::memcpy(image + begin, pixels + (begin - offset), static_cast<size_t>(end - begin));
  } else {
    machine::PokeVideoBlock(static_cast<uint32_t>(begin), pixels + (begin - offset),
                            static_cast<uint32_t>(end - begin));
  }
}

void DrawTarget::GetRun(int32_t offset, uint8_t* pixels, int32_t count) const {
  // Clearing first leaves 0 wherever the run lies outside the image; a negative count is raised to
  // 0 because the cast would make it huge.
  std::memset(pixels, 0, static_cast<size_t>(std::max<int32_t>(count, 0)));
  const int32_t begin = std::max<int32_t>(offset, 0);
  const int32_t end = std::min<int32_t>(offset + count, static_cast<int32_t>(kScreenPixels));
  if (begin >= end) return;
  if (image != nullptr) {
    std::memcpy(pixels + (begin - offset), image + begin, static_cast<size_t>(end - begin));
  } else {
    machine::PeekVideoBlock(static_cast<uint32_t>(begin), pixels + (begin - offset),
                            static_cast<uint32_t>(end - begin));
  }
}

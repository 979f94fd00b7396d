#include "shell/draw_target.h"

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

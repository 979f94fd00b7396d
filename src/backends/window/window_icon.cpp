#include "backends/window/window_icon.h"

#include <vector>

#include "backends/common/icon_art.h"

namespace window {

void ShowIcon(SDL_Window* window) {
  constexpr int kSize = 64;
  std::vector<uint8_t> pixels = backends::IconPixels(kSize);
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32, kSize * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;  // a window without its icon is still the program's window
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace window

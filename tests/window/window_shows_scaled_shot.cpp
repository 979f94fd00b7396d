// Whether an X window shows a screenshot (Ctrl+F5's PNG, the screen at its own size) as the
// window's sharp scaling makes it: the screen in the largest 4:3 rectangle of the window,
// centred, black around it, every window pixel exactly the sharp scaler's.
//
// usage: window_shows_scaled_shot WINDOW_ID SHOT.png
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../headless/png_read.h"
#include "backends/window/sharp_scaler.h"
#include "backends/window/view_geometry.h"

// Rebuilds what the window ought to contain and compares it with what the X server returns. The
// shot's palette indices become 32-bit pixels, the backend's own geometry and SharpScaler lay them
// into a buffer the size of the window, and each pixel read back is checked against that buffer.
// Exit status 0 means a full match, 1 at least one differing pixel, and 2 that no comparison could
// be made.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: window_shows_scaled_shot WINDOW_ID SHOT.png\n", stderr);
    return 2;
  }
  const IndexedPng shot = ReadIndexedPng(ReadFileBytes(argv[2]));
  if (shot.width == 0) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 2;
  }
  std::vector<uint32_t> screen(shot.pixels.size());
  for (size_t i = 0; i < screen.size(); ++i) {
    // Packs each colour as opaque 0xFFRRGGBB, so palette entry 255, 128, 0 becomes 0xFFFF8000.
    const auto& rgb = shot.palette[shot.pixels[i]];
    screen[i] = 0xFF000000u | rgb[0] << 16 | rgb[1] << 8 | rgb[2];
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  // Base 0 accepts the window id in decimal or as 0x-prefixed hex.
  const Window window = std::strtoul(argv[1], nullptr, 0);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 2;
  XImage* image =
      XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return 2;

  const window::Size mode{shot.width, shot.height};
  const window::Rect shown =
      window::FitInto(window::DisplayedSize(mode, true), {attributes.width, attributes.height});
  // Starts out opaque black, so whatever the scaler leaves unwritten stands for the bars.
  std::vector<uint32_t> expected(static_cast<size_t>(attributes.width) * attributes.height,
                                 0xFF000000u);
  window::SharpScaler scaler;
  scaler.Configure(mode, {shown.width, shown.height});
  // The target starts at the picture's top left corner, but its pitch is a whole window row in
  // bytes, so each row steps over the bars. In a 1000x600 window an 800x600 picture starts at
  // index 100 with a pitch of 4000.
  scaler.Scale(screen.data(), shot.width, {0, 0, shown.width, shown.height},
               reinterpret_cast<uint8_t*>(expected.data() + shown.y * attributes.width + shown.x),
               attributes.width * 4);
  long mismatches = 0;
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // Only the low 24 bits hold colour; forcing the top byte to FF matches the expected pixels'
      // alpha.
      const uint32_t got = 0xFF000000u | static_cast<uint32_t>(pixel & 0xFFFFFF);
      const uint32_t want = expected[static_cast<size_t>(y) * attributes.width + x];
      // The increment runs only on a difference, so all are counted but just the first is printed.
      if (got != want && mismatches++ == 0) {
        std::fprintf(stderr, "window %dx%d, pixel %d,%d: %06X, the scaled shot has %06X\n",
                     attributes.width, attributes.height, x, y, got & 0xFFFFFF, want & 0xFFFFFF);
      }
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  if (mismatches) {
    std::fprintf(stderr, "%ld window pixels differ from the scaled shot\n", mismatches);
    return 1;
  }
  std::printf("window %dx%d shows the scaled shot\n", attributes.width, attributes.height);
  return 0;
}

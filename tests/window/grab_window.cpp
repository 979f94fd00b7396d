// Writes what an X window shows as a binary PPM, so that end-to-end tests can compare pictures
// of the window itself (the program's own screenshots show the emulated screen, not the window).
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

// Exits with 2 for wrong usage, 1 when the display, window, pixels or output file fails, and 0
// once the picture is written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: grab_window WINDOW_ID OUT.ppm\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("grab_window: cannot open the display; check DISPLAY\n", stderr);
    return 1;
  }
  // Base 0 accepts a window ID in hexadecimal with 0x as well as in decimal.
  const Window window = std::strtoul(argv[1], nullptr, 0);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    std::fputs("grab_window: no such window\n", stderr);
    return 1;
  }
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) {
    std::fputs("grab_window: the window's pixels cannot be read\n", stderr);
    return 1;
  }
  FILE* out = std::fopen(argv[2], "wb");
  if (!out) {
    std::fprintf(stderr, "grab_window: cannot write %s\n", argv[2]);
    return 1;
  }
  // The binary PPM header gives size and maximum level; the pixels follow as three bytes each,
  // without row padding.
  std::fprintf(out, "P6\n%d %d\n255\n", attributes.width, attributes.height);
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      // XGetPixel deals with the image's byte order and row padding. The shifts expect 0xRRGGBB,
      // so 0x112233 becomes 0x11, 0x22, 0x33; the casts drop any higher bits.
      const unsigned long pixel = XGetPixel(image, x, y);
      const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                    static_cast<unsigned char>(pixel >> 8),
                                    static_cast<unsigned char>(pixel)};
      std::fwrite(rgb, 1, 3, out);
    }
  }
  // Closing flushes what stdio still buffers, so a full disk may show up here, and the result
  // decides the exit code.
  const bool written = std::fclose(out) == 0;
  XDestroyImage(image);
  XCloseDisplay(display);
  return written ? 0 : 1;
}

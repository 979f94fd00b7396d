// Whether an X window shows a headless shot as the Win32 backend is meant to: the picture in the
// largest rectangle of its shape (4:3, or square pixels with --no-aspect), centred, black
// around it, every window pixel the colour of the screen pixel under it or a blend of it with
// its neighbours (the smooth last step of the scaling). Parts of the screen that change on
// their own (the menu's clock, the blinking frame) are allowed a small share of mismatches.
//
// usage: window_matches_shot WINDOW_ID SHOT.png [--no-aspect] [--exact] [--max-mismatch F]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../headless/png_read.h"

namespace {

struct Rect {
  int x, y, width, height;
};

Rect FitInto(int picture_width, int picture_height, int width, int height) {
  const long long wide = static_cast<long long>(width) * picture_height;
  const long long tall = static_cast<long long>(height) * picture_width;
  Rect rect{};
  if (wide > tall) {
    rect.height = height;
    rect.width = static_cast<int>(tall / picture_height);
  } else {
    rect.width = width;
    rect.height = static_cast<int>(wide / picture_width);
  }
  rect.x = (width - rect.width) / 2;
  rect.y = (height - rect.height) / 2;
  return rect;
}

// The screen pixels a window position may show: the nearest one, or the two on either side of
// the sample point once the last step smooths.
std::array<int, 2> Sources(int position, int start, int length, int pixels, bool exact) {
  const double at = (position - start + 0.5) * pixels / length - 0.5;
  if (exact) {
    const int nearest =
        std::clamp(static_cast<int>((position - start) * static_cast<long long>(pixels) / length),
                   0, pixels - 1);
    return {nearest, nearest};
  }
  const int low = std::clamp(static_cast<int>(std::floor(at)), 0, pixels - 1);
  return {low, std::min(low + 1, pixels - 1)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs(
        "usage: window_matches_shot WINDOW_ID SHOT.png [--no-aspect] [--exact] "
        "[--max-mismatch F]\n",
        stderr);
    return 2;
  }
  bool keep_aspect = true, exact = false;
  double max_mismatch = 0.01;
  for (int i = 3; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--no-aspect") {
      keep_aspect = false;
    } else if (option == "--exact") {
      exact = true;
    } else if (option == "--max-mismatch" && i + 1 < argc) {
      max_mismatch = std::atof(argv[++i]);
    } else {
      std::fprintf(stderr, "window_matches_shot: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  const IndexedPng shot = ReadIndexedPng(ReadFileBytes(argv[2]));
  if (shot.width == 0) {
    std::fprintf(stderr, "window_matches_shot: %s is no PNG\n", argv[2]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("window_matches_shot: cannot open the display; check DISPLAY\n", stderr);
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return 2;
  XImage* image =
      XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) {
    std::fputs("window_matches_shot: cannot read the window's pixels\n", stderr);
    return 2;
  }
  const int shape_height = keep_aspect ? shot.width * 3 / 4 : shot.height;
  const Rect shown = FitInto(shot.width, shape_height, attributes.width, attributes.height);
  long long bars_wrong = 0, picture_wrong = 0, picture_pixels = 0;
  constexpr int kTolerance = 6;  // rounding in the filter
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      const int got[3] = {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
                          static_cast<int>(pixel & 0xFF)};
      const bool inside =
          x >= shown.x && x < shown.x + shown.width && y >= shown.y && y < shown.y + shown.height;
      if (!inside) {
        bars_wrong += (got[0] | got[1] | got[2]) != 0;
        continue;
      }
      ++picture_pixels;
      const auto xs = Sources(x, shown.x, shown.width, shot.width, exact);
      const auto ys = Sources(y, shown.y, shown.height, shot.height, exact);
      bool fits = true;
      for (int channel = 0; channel < 3 && fits; ++channel) {
        int low = 255, high = 0;
        for (int sx : xs) {
          for (int sy : ys) {
            const int value = shot.palette[shot.At(sx, sy)][channel];
            low = std::min(low, value);
            high = std::max(high, value);
          }
        }
        const int slack = exact ? 0 : kTolerance;
        fits = got[channel] >= low - slack && got[channel] <= high + slack;
      }
      picture_wrong += !fits;
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  const double share = picture_pixels ? static_cast<double>(picture_wrong) / picture_pixels : 1;
  std::printf(
      "window %dx%d, picture at %d,%d %dx%d: %lld of %lld picture pixels differ (%.2f%%), "
      "%lld bar pixels not black\n",
      attributes.width, attributes.height, shown.x, shown.y, shown.width, shown.height,
      picture_wrong, picture_pixels, share * 100, bars_wrong);
  return bars_wrong == 0 && share <= max_mismatch ? 0 : 1;
}

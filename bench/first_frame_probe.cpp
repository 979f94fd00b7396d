// Start to first frame: starts a command, and watches the X display until a window whose name
// begins with "Zorbant" shows anything but black; prints the milliseconds from the start and
// ends the command with SIGINT.
//
// usage: first_frame_probe COMMAND [ARGUMENTS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

bool NamedZorbant(Display* display, Window window) {
  char* name = nullptr;
  bool match = false;
  if (XFetchName(display, window, &name) && name) {
    match = std::strncmp(name, "Zorbant", 7) == 0;
    XFree(name);
  }
  if (match) return true;
  // A title that Latin-1 cannot hold (Wine's windows, with their dash) is only in _NET_WM_NAME.
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* text = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 16, False,
                         XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                         &text) == Success &&
      text) {
    match = count >= 7 && std::strncmp(reinterpret_cast<char*>(text), "Zorbant", 7) == 0;
    XFree(text);
  }
  return match;
}

Window FindWindow(Display* display, Window under) {
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && !found; ++i) {
    if (NamedZorbant(display, children[i]))
      found = children[i];
    else
      found = FindWindow(display, children[i]);
  }
  if (children) XFree(children);
  return found;
}

int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;  // the window may go away between the query and the read
}

bool ShowsSomething(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
    return false;
  }
  XImage* image =
      XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return false;
  bool lit = false;
  for (int y = 0; y < image->height && !lit; y += 2) {
    for (int x = 0; x < image->width && !lit; x += 2)
      lit = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
  }
  XDestroyImage(image);
  return lit;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: first_frame_probe COMMAND [ARGUMENTS...]\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("first_frame_probe: cannot open the display; check DISPLAY\n", stderr);
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  int result = 1;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    const Window window = FindWindow(display, DefaultRootWindow(display));
    if (window && ShowsSomething(display, window)) {
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      std::printf("first frame shown after %.1f ms\n", ms);
      result = 0;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  if (result != 0) std::fputs("first_frame_probe: no frame within 10 s\n", stderr);
  kill(child, SIGINT);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  return result;
}

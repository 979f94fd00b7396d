// The window's Xlib loader: every function the window asks for is there by that name in the
// host's Xlib, and a library without them says which are missing instead of handing them out.
// GoogleTest before Xlib's headers, whose Bool and None are macros.
#include <gtest/gtest.h>

#include "backends/window/xlib_calls.h"

#if defined(SDL_VIDEO_DRIVER_X11)

namespace window {
namespace {

TEST(XlibCalls, TheHostsXlibHasEveryFunctionTheWindowUses) {
  const XlibCalls* x = Xlib();
  ASSERT_NE(x, nullptr) << "libX11.so.6 cannot be opened: " << SDL_GetError();
  EXPECT_TRUE(x->missing.empty()) << "first missing: " << x->missing.front();
  EXPECT_NE(x->intern_atom, nullptr);
  EXPECT_NE(x->put_image, nullptr);
}

TEST(XlibCalls, ALibraryWithoutThemNamesEachMissing) {
  // The C library opens, and has none of Xlib's functions.
  const std::unique_ptr<const XlibCalls> x = LoadXlib("libc.so.6");
  ASSERT_NE(x, nullptr) << SDL_GetError();
  EXPECT_EQ(x->missing.size(), 14u);
  EXPECT_EQ(x->missing.front(), "XInternAtom");
  EXPECT_EQ(x->missing.back(), "XPutImage");
  EXPECT_EQ(x->intern_atom, nullptr);
  EXPECT_EQ(x->query_extension, nullptr);
  EXPECT_EQ(x->put_image, nullptr);
}

TEST(XlibCalls, NoLibraryNoCalls) {
  EXPECT_EQ(LoadXlib("libzorbant-no-such-library.so.0"), nullptr);
}

}  // namespace
}  // namespace window

#endif

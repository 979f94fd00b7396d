#include "platform/screen_name.h"

#include "platform/screen_name_state.h"
#include "platform/vga.h"
#include "platform/vga_state.h"

namespace platform {

namespace {
const char* active_screen = "menu";
}  // namespace

namespace screen_name {
void Reset() {
  active_screen = "menu";
}
}  // namespace screen_name

// In text mode the magazine has ended (or not yet begun): whatever screen last ran is gone.
const char* ActiveScreen() {
  return VideoMode() == kMode03h ? "text" : active_screen;
}

void SetActiveScreen(const char* name) {
  active_screen = name;
}

ScreenScope::ScreenScope(const char* name) : previous_(active_screen) {
  active_screen = name;
}
ScreenScope::~ScreenScope() {
  active_screen = previous_;
}

}  // namespace platform

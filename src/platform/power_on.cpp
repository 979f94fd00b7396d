/*
 * Puts the machine into its starting state by resetting each subsystem in turn, the headless
 * backend first. The random seed is fixed at 0, and the choice of installed backend is left as it
 * is.
 */
#include "platform/power_on.h"

#include "platform/console_state.h"
#include "platform/files_state.h"
#include "platform/headless_backend.h"
#include "platform/heap_state.h"
#include "platform/keyboard_state.h"
#include "platform/mouse_state.h"
#include "platform/random_state.h"
#include "platform/screen_name_state.h"
#include "platform/text_screen.h"
#include "platform/vga_state.h"

namespace platform {

void PowerOn() {
  headless::TheBackend().Reset();
  vga::Reset();
  text_screen::Clear();
  keyboard::Reset();
  mouse::Reset();
  files::Reset();
  heap::Reset();
  console::Reset();
  random::Seed(0);
  screen_name::Reset();
}

}  // namespace platform

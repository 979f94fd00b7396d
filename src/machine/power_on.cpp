/*
 * Puts each part of the machine back in turn. The reporter list is emptied too, so a subsystem has
 * to register its reporter after this call to appear in a dump.
 */
#include "machine/power_on.h"

#include "machine/console_state.h"
#include "machine/files_state.h"
#include "machine/heap_state.h"
#include "machine/keyboard_state.h"
#include "machine/mouse_state.h"
#include "machine/random_state.h"
#include "machine/state_report.h"
#include "machine/text_screen.h"
#include "machine/vga_state.h"

namespace machine {

void PowerOn() {
  vga::Reset();
  text_screen::Clear();
  keyboard::Reset();
  mouse::Reset();
  files::Reset();
  heap::Reset();
  console::Reset();
  random::Seed(0);
  ClearStateReporters();
}

}  // namespace machine

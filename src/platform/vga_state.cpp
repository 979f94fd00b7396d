/*
 * Keeps the single adapter state, built on first use and handed out by reference.
 */
#include "platform/vga_state.h"

namespace platform::vga {

State& Adapter() {
  static State state;
  return state;
}

}  // namespace platform::vga

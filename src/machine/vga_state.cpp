/*
 * Hands out one State by reference, so callers share its registers.
 */
#include "machine/vga_state.h"

namespace machine::vga {

State& Adapter() {
  static State state;
  return state;
}

}  // namespace machine::vga
